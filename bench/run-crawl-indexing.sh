#!/usr/bin/env bash
# Indexing rules benchmark: the 20,000-page crawl of bench/make_site.py with
# --indexing (canonical links on every page, language alternates and images,
# X-Robots-Tag noindex headers, a gzip sitemap index named in robots.txt
# with 200 orphans), crawled with default settings by this build and by the
# build of BASE_REF (default: where this branch left main), alternately,
# ROUNDS times each, in the same run against the same server. Prints the
# wall and CPU times of each crawl and the ratio of the medians, this build
# over the base; the goal is at most 1.1. Results also go to
# bench/results/crawl-indexing.txt.
#   BUILD_DIR=build-release BASE_REF=main ROUNDS=3 bench/run-crawl-indexing.sh
# The base is built (varnolt-cli only, Release) from `git archive BASE_REF`
# into BASE_BUILD (default build-release-base/) and kept for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD_DIR=${BUILD_DIR:-build-release}
PAGES=${PAGES:-20000}
ROUNDS=${ROUNDS:-3}
BASE_REF=${BASE_REF:-$(git merge-base HEAD main)}
BASE_BUILD=${BASE_BUILD:-$ROOT/build-release-base}
CLI="$BUILD_DIR/src/cli/varnolt-cli"
[[ -x "$CLI" ]] || { echo "run-crawl-indexing: $CLI not built" >&2; exit 1; }
for tool in /usr/sbin/nginx /usr/bin/time python3 curl git; do
  command -v "$tool" >/dev/null || { echo "run-crawl-indexing: $tool missing (scripts/install-deps.sh)" >&2; exit 1; }
done
RESULTS_DIR=${RESULTS_DIR:-bench/results}
mkdir -p "$RESULTS_DIR"

BASE_COMMIT=$(git rev-parse "$BASE_REF")
BASE_CLI="$BASE_BUILD/build/src/cli/varnolt-cli"
if [[ ! -x "$BASE_CLI" || "$(cat "$BASE_BUILD/commit" 2>/dev/null)" != "$BASE_COMMIT" ]]; then
  echo "run-crawl-indexing: building the base $BASE_COMMIT into $BASE_BUILD" >&2
  rm -rf "$BASE_BUILD"
  mkdir -p "$BASE_BUILD/src"
  git archive "$BASE_COMMIT" | tar -x -C "$BASE_BUILD/src"
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$ROOT")} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  cmake -S "$BASE_BUILD/src" -B "$BASE_BUILD/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNOLT_BUILD_TESTS=OFF \
    -DVARNOLT_BUILD_BENCH=OFF >/dev/null
  cmake --build "$BASE_BUILD/build" -j"${JOBS:-2}" --target varnolt-cli >/dev/null
  echo "$BASE_COMMIT" >"$BASE_BUILD/commit"
fi

INDEXING=1
source bench/serve-crawl-site.sh

cpu_seconds() { awk -F': ' '/User time/ { u = $2 } /System time/ { s = $2 } END { printf "%.2f", u + s }' "$1"; }
declare -A WALL CPU PAGES_OF
crawl() { # name cli round
  local out="$WORK/$1-$3"
  rm -f "$out.vlt"
  : >"$WORK/nginx/logs/access.log"
  /usr/bin/time -v -o "$out.time" "$2" crawl "$BASE/" --project "$out.vlt" >"$out.report" 2>"$out.err" \
    || { cat "$out.err" >&2; exit 1; }
  WALL[$1]+="$(elapsed_seconds "$out.time") "
  CPU[$1]+="$(cpu_seconds "$out.time") "
  PAGES_OF[$1]=$(requests)
  printf '  round %d %-5s %7.2f s wall %7.2f s CPU %6s pages\n' "$3" "$1" "$(elapsed_seconds "$out.time")" \
    "$(cpu_seconds "$out.time")" "${PAGES_OF[$1]}"
}
median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

{
  echo "crawl with indexing rules ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)), site of $PAGES pages"
  echo "  this build: $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- src || echo '+changes'); base: ${BASE_COMMIT:0:7}"
  for round in $(seq "$ROUNDS"); do
    # Alternate which build goes first, so a drift of the machine's load
    # weighs on both alike.
    if ((round % 2)); then crawl base "$BASE_CLI" "$round"; crawl ours "$CLI" "$round"
    else crawl ours "$CLI" "$round"; crawl base "$BASE_CLI" "$round"; fi
  done
  BASE_WALL=$(echo "${WALL[base]}" | median); OURS_WALL=$(echo "${WALL[ours]}" | median)
  BASE_CPU=$(echo "${CPU[base]}" | median); OURS_CPU=$(echo "${CPU[ours]}" | median)
  echo "  median wall: base $BASE_WALL s, this build $OURS_WALL s: ratio $(python3 -c "print(f'{$OURS_WALL / max($BASE_WALL, 0.001):.2f}')")x (goal: at most 1.1x)"
  echo "  median CPU:  base $BASE_CPU s, this build $OURS_CPU s: ratio $(python3 -c "print(f'{$OURS_CPU / max($BASE_CPU, 0.001):.2f}')")x"
  echo "  this build's report: $(grep -E 'total pages were spidered|canonical link to another page|X-Robots-Tag|only in the site' "$WORK/ours-1.report" | tr -d '\r' | paste -sd ';' -)"
} | tee "$RESULTS_DIR/crawl-indexing.txt"
