#!/usr/bin/env bash
# Crawl benchmark: builds a 20,000-page site (bench/make_site.py), serves it
# with nginx on loopback and crawls it twice in the same run, with
# `varnolt-cli crawl` and with `wget --spider -r` (robots.txt obeyed by both),
# and fetches exactly the requests of our crawl (from nginx's access log)
# with `curl --parallel --parallel-max 4` (as many connections as the
# crawler keeps, no parsing): the reference for the crawl's own overhead.
# Prints pages per second and peak memory of both crawlers, the time ratio
# crawl / bare fetch, and whether our site map equals the list a correct
# crawl must produce. Results also go to bench/results/crawl.txt.
#   PAGES=20000 BUILD_DIR=build bench/run-crawl.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
PAGES=${PAGES:-20000}
CLI="$BUILD_DIR/src/cli/varnolt-cli"
[[ -x "$CLI" ]] || { echo "run-crawl: $CLI not built" >&2; exit 1; }
for tool in /usr/sbin/nginx /usr/bin/time wget python3 curl; do
  command -v "$tool" >/dev/null || { echo "run-crawl: $tool missing (scripts/install-deps.sh)" >&2; exit 1; }
done
RESULTS_DIR=${RESULTS_DIR:-bench/results}
mkdir -p "$RESULTS_DIR"
source bench/serve-crawl-site.sh

: >"$WORK/nginx/logs/access.log"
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

: >"$WORK/nginx/logs/access.log"
mkdir -p "$WORK/wget"
(cd "$WORK/wget" && /usr/bin/time -v -o "$WORK/wget.time" wget --spider -r -l inf --no-parent -nv \
  -o "$WORK/wget.log" "$BASE/") || true   # wget exits 8 when it met broken links
WGET_REQ=$(requests)

OURS_S=$(elapsed_seconds "$WORK/ours.time")
WGET_S=$(elapsed_seconds "$WORK/wget.time")
FETCH_S=$(elapsed_seconds "$WORK/fetch.time")
FETCH_RATIO=$(python3 -c "print(f'{$OURS_S / max($FETCH_S, 0.001):.2f}')")
OURS_RATE=$(python3 -c "print(f'{$OURS_REQ / max($OURS_S, 0.001):.0f}')")
WGET_RATE=$(python3 -c "print(f'{$WGET_REQ / max($WGET_S, 0.001):.0f}')")
RATIO=$(python3 -c "print(f'{($OURS_REQ / max($OURS_S, 0.001)) / max($WGET_REQ / max($WGET_S, 0.001), 0.001):.1f}')")
sort "$WORK/ours.txt" >"$WORK/ours.sorted"
sort "$WORK/expected-urls.txt" >"$WORK/expected.sorted"
if cmp -s "$WORK/ours.sorted" "$WORK/expected.sorted"; then
  SAME="yes ($(wc -l <"$WORK/ours.sorted") URLs)"
else
  SAME="NO: $(comm -23 "$WORK/expected.sorted" "$WORK/ours.sorted" | wc -l) missing, $(comm -13 "$WORK/expected.sorted" "$WORK/ours.sorted" | wc -l) extra"
  { comm -3 "$WORK/expected.sorted" "$WORK/ours.sorted" | head -20 >&2; } || true
fi

{
  echo "crawl benchmark ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores), site of $PAGES pages"
  printf '  %-14s %8s pages %8.1f s %7s pages/s  peak %7s MB\n' "varnolt-cli" "$OURS_REQ" "$OURS_S" "$OURS_RATE" "$(peak_mb "$WORK/ours.time")"
  printf '  %-14s %8s pages %8.1f s %7s pages/s  peak %7s MB\n' "wget --spider" "$WGET_REQ" "$WGET_S" "$WGET_RATE" "$(peak_mb "$WORK/wget.time")"
  printf '  %-14s %8s reqs  %8.2f s\n' "curl fetch" "$FETCH_COUNT" "$FETCH_S"
  echo "  speed ratio varnolt/wget: ${RATIO}x (goal: at least 3x)"
  echo "  time ratio varnolt / bare fetch of its $FETCH_COUNT requests: ${FETCH_RATIO}x (goal: at most 2x)"
  echo "  site map equals the expected list: $SAME"
  echo "  report: $(grep -E 'total pages were spidered|new and unique|returned an error' "$WORK/ours.report" | tr -d '\r' | paste -sd ';' -)"
} | tee "$RESULTS_DIR/crawl.txt"
