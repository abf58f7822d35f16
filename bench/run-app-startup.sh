#!/usr/bin/env bash
# Desktop program start-up: from launch to the main menu painted on screen
# (`VARNOLT_EXIT_AFTER_SHOWN=1 varnolt` ends right after that first paint),
# against `varnolt-cli --version` (process start and the engine's libraries
# loaded, nothing else) timed in the same run. Runs on the offscreen
# platform unless QT_QPA_PLATFORM says otherwise, with the file-type
# registration going to a throwaway data folder. Uses hyperfine when
# installed, else a timed loop; CPU times (user + system) from /usr/bin/time.
# Prints both mean times and their ratios;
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

# Mean wall-clock and CPU (user + system) seconds of RUNS runs of a command.
mean_times() {
  for ((i = 0; i < RUNS; i++)); do
    /usr/bin/time -f "%e %U %S" -o "$WORK/time" "$@" >/dev/null 2>&1
    cat "$WORK/time"
  done | awk '{ wall += $1; cpu += $2 + $3 } END { printf "%.4f %.4f\n", wall / NR, cpu / NR }'
}

"$CLI" --version >/dev/null; "$APP" >/dev/null 2>&1   # warm the page cache
read -r cli_cpu_mean app_cpu_mean < <(
  read -r _ c < <(mean_times "$CLI" --version); read -r _ a < <(mean_times "$APP"); echo "$c $a")
if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 3 --runs "$RUNS" --export-json "$WORK/times.json" \
    "$CLI --version" "$APP" >&2
  read -r cli_mean app_mean < <(python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print("%.4f %.4f" % (r[0]["mean"], r[1]["mean"]))' "$WORK/times.json")
  tool=hyperfine
else
  read -r cli_mean _ < <(mean_times "$CLI" --version)
  read -r app_mean _ < <(mean_times "$APP")
  tool="loop of $RUNS"
fi

{
  echo "timing=$tool platform=$QT_QPA_PLATFORM runs=$RUNS"
  echo "cli_version_seconds=$cli_mean cli_version_cpu_seconds=$cli_cpu_mean"
  echo "app_menu_shown_seconds=$app_mean app_menu_shown_cpu_seconds=$app_cpu_mean"
  awk -v a="$app_mean" -v c="$cli_mean" -v ac="$app_cpu_mean" -v cc="$cli_cpu_mean" 'BEGIN {
    if (c > 0) printf "app_startup_vs_cli_version=%.1f (wall clock; goal <= 30)\n", a / c
    if (cc > 0) printf "app_startup_vs_cli_version_cpu=%.1f (CPU time; goal <= 30)\n", ac / cc }'
} | tee "$out"
