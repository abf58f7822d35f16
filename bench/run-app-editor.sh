#!/usr/bin/env bash
# The Sitemap Editor window over a 1,000,000-item project (bench_app_editor),
# each figure against a reference measured in the same run:
#   open (load + first paint of the list)   vs varnolt-cli info on the same file   goal <= 1.3x
#   peak memory of that open                  vs varnolt-cli info                    goal <= 1.3x
#   sort by URL / by priority                 vs std::sort of the same values        goal <= 2x
#   Select All + Set Priority                                                        goal <= 1 s
# Run through scripts/bench.sh app-editor (Release build), or alone on an
# existing build: BUILD_DIR=build bench/run-app-editor.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-release}
RESULTS_DIR=${RESULTS_DIR:-bench/results}
ITEMS=${VARNOLT_BENCH_ITEMS:-1000000}
for program in "$BUILD_DIR/bench/bench_project_file" "$BUILD_DIR/bench/app/bench_app_editor" \
  "$BUILD_DIR/src/cli/varnolt-cli"; do
  [[ -x "$program" ]] || { echo "run-app-editor: $program not built" >&2; exit 1; }
done
mkdir -p "$RESULTS_DIR"
report=$RESULTS_DIR/app-editor.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/big.vlt"
export QT_QPA_PLATFORM=offscreen

"$BUILD_DIR/bench/bench_project_file" write "$file" "$ITEMS" >/dev/null
cat "$file" >/dev/null  # warm page cache for every reader below

{
  echo "== editor window, $ITEMS items, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
  for round in 1 2 3; do
    /usr/bin/time -f "cli_seconds=%e\ncli_peak_mb_kb=%M" "$BUILD_DIR/src/cli/varnolt-cli" info "$file" \
      2>"$work/cli.$round" >/dev/null
    /usr/bin/time -f "app_process_seconds=%e" "$BUILD_DIR/bench/app/bench_app_editor" open "$file" \
      >"$work/open.$round" 2>"$work/open-time.$round"
  done
  "$BUILD_DIR/bench/app/bench_app_editor" ops "$file" >"$work/ops" 2>/dev/null
  python3 - "$work" <<'PY'
import glob, statistics, sys
work = sys.argv[1]
def read(path):
    out = {}
    for line in open(path):
        if "=" in line:
            k, v = line.strip().split("=", 1)
            out[k] = float(v)
    return out
cli = [read(p) for p in sorted(glob.glob(work + "/cli.*"))]
opened = [dict(read(p), **read(q)) for p, q in zip(sorted(glob.glob(work + "/open.[0-9]")),
                                                 sorted(glob.glob(work + "/open-time.*")))]
ops = read(work + "/ops")
med = lambda rows, k: statistics.median(r[k] for r in rows)
cli_s, cli_mb = med(cli, "cli_seconds"), med(cli, "cli_peak_mb_kb") / 1024
app_s, app_proc = med(opened, "open_seconds"), med(opened, "app_process_seconds")
app_mb = med(opened, "peak_rss_mb")
rows = [
    ("open: load + first paint (s)", app_s, cli_s, 1.3),
    ("open: whole process (s)", app_proc, cli_s, 1.3),
    ("peak memory (MB)", app_mb, cli_mb, 1.3),
    ("sort by URL (s)", ops["sort_url_seconds"], ops["plain_sort_url_nocase_seconds"], 2.0),
    ("sort by priority (s)", ops["sort_priority_seconds"], ops["plain_sort_priority_seconds"], 2.0),
]
print(f"{'':32s} {'editor':>9s} {'reference':>10s} {'ratio':>6s} {'goal':>5s}  (medians of 3 runs)")
for name, mine, ref, goal in rows:
    ratio = mine / ref if ref > 0 else float("inf")
    print(f"{name:32s} {mine:9.4f} {ref:10.4f} {ratio:6.2f} {goal:5.1f}  {'met' if ratio <= goal else 'NOT MET'}")
print(f"  (open = load {med(opened, 'load_seconds'):.3f} s + window {med(opened, 'window_seconds'):.3f} s;"
      f" references: varnolt-cli info, whole process; std::sort of the URLs ignoring case,"
      f" {ops['plain_sort_url_bytes_seconds']:.3f} s comparing bytes; std::sort of the priorities)")
s = ops["select_all_set_priority_seconds"]
print(f"{'select all + set priority (s)':32s} {s:9.3f} {'':10s} {'':6s} {'1 s':>5s}  {'met' if s <= 1.0 else 'NOT MET'}"
      f"  ({int(ops['items_set']):,} items set)")
PY
} | tee "$report"
