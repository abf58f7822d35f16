#!/usr/bin/env bash
# Desktop program start-up: from launch to the main menu painted on screen
# (`VARNOLT_EXIT_AFTER_SHOWN=1 varnolt` ends right after that first paint),
# against `varnolt-cli --version` (process start and the engine's libraries
# loaded, nothing else) timed in the same run. Runs on the offscreen
# platform unless QT_QPA_PLATFORM says otherwise, with the file-type
# registration going to a throwaway data folder. Uses hyperfine when
# installed, else a timed loop. Prints both mean times and their ratio;
# results also go to bench/results/app_startup.txt.
#   RUNS=30 BUILD_DIR=build bench/run-app-startup.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
RESULTS_DIR=${RESULTS_DIR:-bench/results}
RUNS=${RUNS:-20}
APP="$BUILD_DIR/src/app/varnolt"
CLI="$BUILD_DIR/src/cli/varnolt-cli"
for program in "$APP" "$CLI"; do
  [[ -x "$program" ]] || { echo "run-app-startup: $program not built" >&2; exit 1; }
done
mkdir -p "$RESULTS_DIR"
WORK=$(mktemp -d /tmp/varnolt-startup-bench.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_DATA_HOME="$WORK/data"
export VARNOLT_EXIT_AFTER_SHOWN=1
# The first start registers the file type; every timed start finds it done.
"$APP" >/dev/null 2>&1
out="$RESULTS_DIR/app_startup.txt"

mean_seconds() { # command...: mean wall time of RUNS runs, in seconds
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < RUNS; i++)); do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  awk -v s="$start" -v e="$end" -v n="$RUNS" 'BEGIN { printf "%.4f\n", (e - s) / n / 1e9 }'
}

if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 3 --runs "$RUNS" --export-json "$WORK/times.json" \
    "$CLI --version" "$APP" >&2
  read -r cli_mean app_mean < <(python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print("%.4f %.4f" % (r[0]["mean"], r[1]["mean"]))' "$WORK/times.json")
  tool=hyperfine
else
  "$CLI" --version >/dev/null; "$APP" >/dev/null 2>&1   # warm the page cache
  cli_mean=$(mean_seconds "$CLI" --version)
  app_mean=$(mean_seconds "$APP")
  tool="loop of $RUNS"
fi

{
  echo "timing=$tool platform=$QT_QPA_PLATFORM runs=$RUNS"
  echo "cli_version_seconds=$cli_mean"
  echo "app_menu_shown_seconds=$app_mean"
  awk -v a="$app_mean" -v c="$cli_mean" 'BEGIN {
    if (c > 0) printf "app_startup_vs_cli_version=%.1f (goal <= 25: the menu within 25 times a bare process start)\n", a / c }'
} | tee "$out"
