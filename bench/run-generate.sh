#!/usr/bin/env bash
# Times the sitemap writers on a 1,000,000-item site map (bench_generate),
# compares the XML writer with a plain write of the same bytes, then times
# `varnolt-cli generate xml` end to end on a saved 1,000,000-item project.
# Prints the figures and keeps them in RESULTS_DIR. Run through
# scripts/bench.sh generate (Release build), or alone on an existing build.
#
# REF_BENCH=path/to/an/older/bench_generate compares against that build:
# both programs run in turn, ROUNDS times (default 3), in this session, and
# the script prints each writer's median time and the new/old ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
RESULTS_DIR=${RESULTS_DIR:-bench/results}
cmake --build "$BUILD_DIR" --target bench_generate varnolt-cli >/dev/null
mkdir -p "$RESULTS_DIR"
report=$RESULTS_DIR/generate.txt
json=$RESULTS_DIR/generate.json
work=$(mktemp -d "${TMPDIR:-/tmp}/varnolt-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

{
  echo "== writers on a 1,000,000-item site map in memory ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
  "$BUILD_DIR/bench/bench_generate" --out-dir "$work/bench" \
    --template "$BUILD_DIR/src/cli/StaticTemplates/SampleTemplate.html" \
    --benchmark_out="$json" --benchmark_out_format=json
  python3 - "$json" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
for name in ("BM_XmlSitemap", "BM_TextSitemap", "BM_HtmlSitemap", "BM_PlainWrite"):
    b = runs.get(name)
    if not b:
        continue
    print(f"{name:16s} {b['real_time']:9.0f} ms  {b['bytes_per_second'] / 1e6:8.0f} MB/s  "
          f"{b['MB_written']:7.1f} MB in {b['files']:.0f} files  "
          f"peak {b['peak_MB_above_model']:6.1f} MB above the model")
if "BM_XmlSitemap" in runs and "BM_PlainWrite" in runs:
    ratio = runs["BM_XmlSitemap"]["real_time"] / runs["BM_PlainWrite"]["real_time"]
    print(f"XML writer / plain write of the same bytes: {ratio:.1f}x (goal: at most 5x)")
PY

  if [ -n "${REF_BENCH:-}" ]; then
    echo
    echo "== this build against $REF_BENCH, alternating, ${ROUNDS:-3} rounds"
    for round in $(seq "${ROUNDS:-3}"); do
      for side in new old; do
        prog="$BUILD_DIR/bench/bench_generate"
        [ "$side" = old ] && prog=$REF_BENCH
        "$prog" --out-dir "$work/bench" \
          --template "$BUILD_DIR/src/cli/StaticTemplates/SampleTemplate.html" \
          --benchmark_filter='BM_(Xml|Text|Html)Sitemap' \
          --benchmark_out="$work/$side-$round.json" --benchmark_out_format=json >/dev/null 2>&1
      done
    done
    python3 - "$work" "${ROUNDS:-3}" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
times = {}
for side in ("new", "old"):
    for r in range(1, rounds + 1):
        for b in json.load(open(f"{work}/{side}-{r}.json"))["benchmarks"]:
            times.setdefault((side, b["name"].split("/")[0]), []).append(b["real_time"])
for name in ("BM_XmlSitemap", "BM_TextSitemap", "BM_HtmlSitemap"):
    new, old = statistics.median(times[("new", name)]), statistics.median(times[("old", name)])
    print(f"{name:16s} old {old:8.0f} ms  new {new:8.0f} ms  new/old {new / old:.2f}x (goal: at most 1.1x)")
PY
  fi

  echo
  echo "== varnolt-cli generate xml on a saved 1,000,000-item project"
  "$BUILD_DIR/bench/bench_generate" --make-project "$work/big.vlt"
  echo "project file: $(( $(stat -c %s "$work/big.vlt") / 1000000 )) MB"
  mkdir -p "$work/cli"
  /usr/bin/time -f "end to end: %e s wall, %U s user, %S s system, %M KB peak RSS" \
    "$BUILD_DIR/src/cli/varnolt-cli" generate xml --project "$work/big.vlt" \
      --out "$work/cli/Sitemap.xml" --folder-address http://www.example.com/ \
      --include-modified --include-changefreq --include-priority >"$work/files.txt"
  echo "files written: $(wc -l <"$work/files.txt") (index and parts)"
} 2>&1 | tee "$report"
echo "kept in $report"
