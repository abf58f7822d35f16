#!/usr/bin/env bash
# Crawl benchmark: builds a 20,000-page site (bench/make_site.py), serves it
# with nginx on loopback and crawls it with `varnolt-cli crawl` ROUNDS times
# (default 3), each crawl followed by a bare fetch of exactly the requests it
# made (from nginx's access log) with `curl --parallel --parallel-max 4` (as
# many connections as the crawler keeps, no parsing): the reference for the
# crawl's own cost. The best wall time and the best CPU time (user + system)
# of each program over the rounds give the ratios crawl / bare fetch. Then,
# unless WGET=0, the site is crawled once with `wget --spider -r` (robots.txt
# obeyed by both crawlers) for the speed comparison. Prints pages per
# second and peak memory, the ratios, and whether our site map equals the
# list a correct crawl must produce. Results also go to
# bench/results/crawl.txt.
#   PAGES=20000 ROUNDS=3 WGET=1 BUILD_DIR=build bench/run-crawl.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
PAGES=${PAGES:-20000}
ROUNDS=${ROUNDS:-3}
WGET=${WGET:-1}
CLI="$BUILD_DIR/src/cli/varnolt-cli"
[[ -x "$CLI" ]] || { echo "run-crawl: $CLI not built" >&2; exit 1; }
for tool in /usr/sbin/nginx /usr/bin/time wget python3 curl; do
  command -v "$tool" >/dev/null || { echo "run-crawl: $tool missing (scripts/install-deps.sh)" >&2; exit 1; }
done
RESULTS_DIR=${RESULTS_DIR:-bench/results}
mkdir -p "$RESULTS_DIR"
source bench/serve-crawl-site.sh

# User + system seconds from /usr/bin/time -v.
cpu_seconds() { awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f", s }' "$1"; }
smaller() { python3 -c "print(min($1, $2))"; }

BEST_OURS_S=""; BEST_OURS_CPU=""; BEST_FETCH_S=""; BEST_FETCH_CPU=""
ROUND_LINES=()
for round in $(seq "$ROUNDS"); do
  : >"$WORK/nginx/logs/access.log"
  # Every round crawls into a new project, as the first does (a project
  # saved by an earlier round would make every page a duplicate).
  rm -f "$WORK/bench.vlt"
  /usr/bin/time -v -o "$WORK/ours.time" "$CLI" crawl "$BASE/" --list-urls "$WORK/ours.txt" \
    --project "$WORK/bench.vlt" >"$WORK/ours.report" 2>"$WORK/ours.err" || { cat "$WORK/ours.err" >&2; exit 1; }
  OURS_REQ=$(requests)
  # Every request of the crawl, in the order made, for the bare fetch below.
  awk -v base="$BASE" '{ printf "url = \"%s%s\"\noutput = \"/dev/null\"\n", base, $7 }' \
    "$WORK/nginx/logs/access.log" >"$WORK/fetch.curlrc"
  FETCH_COUNT=$(wc -l <"$WORK/nginx/logs/access.log")

  : >"$WORK/nginx/logs/access.log"
  /usr/bin/time -v -o "$WORK/fetch.time" curl --silent --no-progress-meter --parallel --parallel-max 4 --config "$WORK/fetch.curlrc" 2>"$WORK/fetch.err" \
    || { echo "run-crawl: the bare fetch failed" >&2; exit 1; }

  OURS_S=$(elapsed_seconds "$WORK/ours.time"); OURS_CPU=$(cpu_seconds "$WORK/ours.time")
  FETCH_S=$(elapsed_seconds "$WORK/fetch.time"); FETCH_CPU=$(cpu_seconds "$WORK/fetch.time")
  ROUND_LINES+=("$(printf '  round %d: varnolt-cli %.2f s wall, %.2f s CPU; curl fetch %.2f s wall, %.2f s CPU' \
    "$round" "$OURS_S" "$OURS_CPU" "$FETCH_S" "$FETCH_CPU")")
  echo "${ROUND_LINES[-1]}" >&2
  if [[ -z "$BEST_OURS_S" ]]; then
    BEST_OURS_S=$OURS_S; BEST_OURS_CPU=$OURS_CPU; BEST_FETCH_S=$FETCH_S; BEST_FETCH_CPU=$FETCH_CPU
  else
    BEST_OURS_S=$(smaller "$BEST_OURS_S" "$OURS_S"); BEST_OURS_CPU=$(smaller "$BEST_OURS_CPU" "$OURS_CPU")
    BEST_FETCH_S=$(smaller "$BEST_FETCH_S" "$FETCH_S"); BEST_FETCH_CPU=$(smaller "$BEST_FETCH_CPU" "$FETCH_CPU")
  fi
done

WGET_LINE="  wget --spider: not run (WGET=0)"
RATIO_LINE=""
if [[ "$WGET" != 0 ]]; then
  : >"$WORK/nginx/logs/access.log"
  mkdir -p "$WORK/wget"
  (cd "$WORK/wget" && /usr/bin/time -v -o "$WORK/wget.time" wget --spider -r -l inf --no-parent -nv \
    -o "$WORK/wget.log" "$BASE/") || true   # wget exits 8 when it met broken links
  WGET_REQ=$(requests)
  WGET_S=$(elapsed_seconds "$WORK/wget.time")
  WGET_RATE=$(python3 -c "print(f'{$WGET_REQ / max($WGET_S, 0.001):.0f}')")
  RATIO=$(python3 -c "print(f'{($OURS_REQ / max($BEST_OURS_S, 0.001)) / max($WGET_REQ / max($WGET_S, 0.001), 0.001):.1f}')")
  WGET_LINE=$(printf '  %-14s %8s pages %8.1f s %7s pages/s  peak %7s MB' "wget --spider" "$WGET_REQ" "$WGET_S" "$WGET_RATE" "$(peak_mb "$WORK/wget.time")")
  RATIO_LINE="  speed ratio varnolt/wget: ${RATIO}x (goal: at least 3x)"
fi

OURS_RATE=$(python3 -c "print(f'{$OURS_REQ / max($BEST_OURS_S, 0.001):.0f}')")
WALL_RATIO=$(python3 -c "print(f'{$BEST_OURS_S / max($BEST_FETCH_S, 0.001):.2f}')")
CPU_RATIO=$(python3 -c "print(f'{$BEST_OURS_CPU / max($BEST_FETCH_CPU, 0.001):.2f}')")
sort "$WORK/ours.txt" >"$WORK/ours.sorted"
sort "$WORK/expected-urls.txt" >"$WORK/expected.sorted"
if cmp -s "$WORK/ours.sorted" "$WORK/expected.sorted"; then
  SAME="yes ($(wc -l <"$WORK/ours.sorted") URLs)"
else
  SAME="NO: $(comm -23 "$WORK/expected.sorted" "$WORK/ours.sorted" | wc -l) missing, $(comm -13 "$WORK/expected.sorted" "$WORK/ours.sorted" | wc -l) extra"
  { comm -3 "$WORK/expected.sorted" "$WORK/ours.sorted" | head -20 >&2; } || true
fi

{
  echo "crawl benchmark ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)), site of $PAGES pages, best of $ROUNDS rounds"
  printf '%s\n' "${ROUND_LINES[@]}"
  printf '  %-14s %8s pages %8.2f s %7s pages/s  peak %7s MB  %6.2f s CPU\n' "varnolt-cli" "$OURS_REQ" "$BEST_OURS_S" "$OURS_RATE" "$(peak_mb "$WORK/ours.time")" "$BEST_OURS_CPU"
  printf '  %-14s %8s reqs  %8.2f s %31s %6.2f s CPU\n' "curl fetch" "$FETCH_COUNT" "$BEST_FETCH_S" "" "$BEST_FETCH_CPU"
  echo "$WGET_LINE"
  [[ -n "$RATIO_LINE" ]] && echo "$RATIO_LINE"
  echo "  CPU ratio varnolt / bare fetch of its $FETCH_COUNT requests: ${CPU_RATIO}x (goal: at most 1.6x)"
  echo "  wall ratio varnolt / bare fetch: ${WALL_RATIO}x (goal: at most 1.4x)"
  echo "  site map equals the expected list: $SAME"
  echo "  report: $(grep -E 'total pages were spidered|new and unique|returned an error' "$WORK/ours.report" | tr -d '\r' | paste -sd ';' -)"
} | tee "$RESULTS_DIR/crawl.txt"
