#!/usr/bin/env bash
# The editor's highlight rules and find over a 1,000,000-item site map
# (bench_editor), each compared with a plain case-insensitive scan of the
# same strings (titles or URLs) in the same run. Goal: every rule and find
# at most 2x its plain scan. Run through scripts/bench.sh editor (Release
# build), or alone on an existing build.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-release}
RESULTS_DIR=${RESULTS_DIR:-bench/results}
mkdir -p "$RESULTS_DIR"
json=$RESULTS_DIR/editor.json
report=$RESULTS_DIR/editor.txt

{
  echo "== highlight and find, 1,000,000 items, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
  "$BUILD_DIR/bench/bench_editor" --benchmark_out="$json" --benchmark_out_format=json \
    >/dev/null 2>"$RESULTS_DIR/editor.log"
  python3 - "$json" <<'PY'
import json, sys
worst = 0.0
print(f"{'':34s} {'rule/find':>10s} {'plain scan':>11s} {'ratio':>6s}  (CPU ms, medians)")
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    worst = max(worst, b["ratio"])
    name = b["name"].replace("/iterations:9", "")
    print(f"{name:34s} {b['subject_ms']:10.1f} {b['scan_ms']:11.1f} {b['ratio']:6.2f}")
print(f"worst ratio {worst:.2f} (goal <= 2.00): {'met' if worst <= 2.0 else 'NOT MET'}")
PY
} | tee "$report"
