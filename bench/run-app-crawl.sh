#!/usr/bin/env bash
# Crawl from the desktop program's live collector window: builds the
# 20,000-page site (bench/make_site.py), serves it with nginx on loopback and
# crawls it in the same run with `varnolt-cli crawl` (the reference) and with
# bench_app_crawl (frmLiveSite offscreen, Start Mapping pressed, the report
# answered). Prints pages per second of both, their ratio (goal: the window
# at least 0.8x the command line) and the longest lateness of a 10 ms timer
# on the window thread during the crawl (goal: below 50 ms), and whether
# both site maps equal the expected list. Results go to
# bench/results/app-crawl.txt.
#   PAGES=20000 BUILD_DIR=build bench/run-app-crawl.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
PAGES=${PAGES:-20000}
CLI="$BUILD_DIR/src/cli/varnolt-cli"
APP="$BUILD_DIR/bench/app/bench_app_crawl"
for program in "$CLI" "$APP"; do
  [[ -x "$program" ]] || { echo "run-app-crawl: $program not built" >&2; exit 1; }
done
for tool in /usr/sbin/nginx /usr/bin/time python3 curl; do
  command -v "$tool" >/dev/null || { echo "run-app-crawl: $tool missing (scripts/install-deps.sh)" >&2; exit 1; }
done
RESULTS_DIR=${RESULTS_DIR:-bench/results}
mkdir -p "$RESULTS_DIR"
source bench/serve-crawl-site.sh
same_as_expected() {
  sort "$1" >"$1.sorted"
  if cmp -s "$1.sorted" "$WORK/expected.sorted"; then echo "yes ($(wc -l <"$1.sorted") URLs)"
  else echo "NO: $(comm -23 "$WORK/expected.sorted" "$1.sorted" | wc -l) missing, $(comm -13 "$WORK/expected.sorted" "$1.sorted" | wc -l) extra"; fi
}
sort "$WORK/expected-urls.txt" >"$WORK/expected.sorted"

# RUNS rounds, command line then window; the best time of each counts (the
# machine is shared), the worst stall of the window thread counts.
best() { python3 -c "import sys; print(min(float(x) for x in sys.argv[1:]))" "$@"; }
CLI_TIMES=() APP_TIMES=() WINDOW_TIMES=() STALLS=()
for round in $(seq "${RUNS:-2}"); do
  : >"$WORK/nginx/logs/access.log"
  /usr/bin/time -v -o "$WORK/cli.time" "$CLI" crawl "$BASE/" --list-urls "$WORK/cli.txt" \
    --project "$WORK/bench-$round.vlt" >"$WORK/cli.report" 2>"$WORK/cli.err" || { cat "$WORK/cli.err" >&2; exit 1; }
  CLI_REQ=$(requests)
  CLI_TIMES+=("$(elapsed_seconds "$WORK/cli.time")")

  : >"$WORK/nginx/logs/access.log"
  /usr/bin/time -v -o "$WORK/app.time" "$APP" "$BASE/" "$WORK/app.txt" >"$WORK/app.out" 2>"$WORK/app.err" \
    || { cat "$WORK/app.err" >&2; exit 1; }
  APP_REQ=$(requests)
  APP_TIMES+=("$(elapsed_seconds "$WORK/app.time")")
  WINDOW_TIMES+=("$(awk '/^seconds/ { print $2 }' "$WORK/app.out")")
  STALLS+=("$(awk '/^longest_stall_ms/ { print $2 }' "$WORK/app.out")")
done

CLI_S=$(best "${CLI_TIMES[@]}")
APP_S=$(best "${APP_TIMES[@]}")
WINDOW_S=$(best "${WINDOW_TIMES[@]}")
STALL=$(python3 -c "import sys; print(max(float(x) for x in sys.argv[1:]))" "${STALLS[@]}")
rate() { python3 -c "print(f'{$1 / max($2, 0.001):.0f}')"; }
CLI_RATE=$(rate "$CLI_REQ" "$CLI_S")
APP_RATE=$(rate "$APP_REQ" "$APP_S")
WINDOW_RATE=$(rate "$APP_REQ" "$WINDOW_S")
# The crawl itself: Start Mapping to the report against the command line's
# whole run (its own start-up and project save included).
RATIO=$(python3 -c "print(f'{$WINDOW_RATE / max($CLI_RATE, 1):.2f}')")
PROCESS_RATIO=$(python3 -c "print(f'{$APP_RATE / max($CLI_RATE, 1):.2f}')")

{
  echo "window crawl benchmark ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)), site of $PAGES pages, best of ${RUNS:-2} rounds"
  printf '  %-22s %8s pages %8.2f s %7s pages/s  peak %7s MB\n' "varnolt-cli crawl" "$CLI_REQ" "$CLI_S" "$CLI_RATE" "$(peak_mb "$WORK/cli.time")"
  printf '  %-22s %8s pages %8.2f s %7s pages/s\n' "frmLiveSite, the crawl" "$APP_REQ" "$WINDOW_S" "$WINDOW_RATE"
  printf '  %-22s %8s pages %8.2f s %7s pages/s  peak %7s MB\n' "bench_app_crawl, all" "$APP_REQ" "$APP_S" "$APP_RATE" "$(peak_mb "$WORK/app.time")"
  echo "  speed ratio window/cli: ${RATIO}x (goal: at least 0.8x); whole processes, Qt start-up included: ${PROCESS_RATIO}x"
  echo "  longest stall of the window thread during the crawls: ${STALL} ms (goal: below 50 ms)"
  echo "  cli site map equals the expected list: $(same_as_expected "$WORK/cli.txt")"
  echo "  window site map equals the expected list: $(same_as_expected "$WORK/app.txt")"
} | tee "$RESULTS_DIR/app-crawl.txt"
