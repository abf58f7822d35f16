#!/usr/bin/env bash
# Rendering benchmark: builds a single-page application of ROUTES routes
# (bench/make_spa.py: every route answered with the same script-built shell),
# serves it with nginx on loopback and maps it, in the same run, with
# `varnolt-cli crawl --render-js` and with the reference a site owner would
# otherwise write: bench/render-reference/crawl.mjs, puppeteer-core driving
# Debian's chromium, 4 pages at a time, each until its network is idle for
# 500 ms, collecting a[href]. Both block images, fonts and media. Each is run
# RUNS times, alternating; the best time of each counts. Prints the time
# ratio (goal: ours at most 1.2 x the reference's), whether both found the
# same pages (and all routes), and the peak memory of the renderer
# varnolt-render with its browser processes, of the whole crawl, and of the
# reference's browser. Results also go to bench/results/render.txt.
#
# chromium (apt) and puppeteer-core (npm, into bench/render-reference/) are
# installed here when missing, for the reference only: the program never
# uses them.
#   ROUTES=500 RUNS=2 BUILD_DIR=build bench/run-render.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
ROUTES=${ROUTES:-500}
RUNS=${RUNS:-2}
CLI="$BUILD_DIR/src/cli/varnolt-cli"
RENDER="$BUILD_DIR/src/render/varnolt-render"
for program in "$CLI" "$RENDER"; do
  [[ -x "$program" ]] || { echo "run-render: $program not built" >&2; exit 1; }
done
for tool in /usr/sbin/nginx /usr/bin/time python3 curl node npm; do
  command -v "$tool" >/dev/null || { echo "run-render: $tool missing" >&2; exit 1; }
done
RESULTS_DIR=${RESULTS_DIR:-bench/results}
mkdir -p "$RESULTS_DIR"

CHROMIUM=/usr/bin/chromium
if [[ ! -x "$CHROMIUM" ]]; then
  echo "run-render: installing chromium for the reference" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq chromium >/dev/null
fi
REFERENCE=bench/render-reference
if [[ ! -d "$REFERENCE/node_modules/puppeteer-core" ]]; then
  echo "run-render: installing puppeteer-core for the reference" >&2
  (cd "$REFERENCE" && npm install --silent --no-audit --no-fund --no-save puppeteer-core@25 >/dev/null)
fi

make_bench_site() { python3 bench/make_spa.py "$WORK" "$BASE" --routes "$ROUTES"; }
# Every route is answered with the application's shell.
SERVER_CONFIG='location / { try_files $uri /index.html; }'
source bench/serve-crawl-site.sh

# run NAME COMMAND...: times COMMAND (stdout to $WORK/NAME.out) and samples
# its process tree's memory; leaves "seconds tree-MB renderer-MB" in $WORK/NAME.fig.
run() {
  local name=$1
  shift
  /usr/bin/time -v -o "$WORK/$name.time" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" &
  local pid=$!
  python3 bench/tree_peak.py "$pid" --part varnolt-render >"$WORK/$name.mem" &
  local sampler=$!
  wait "$pid" || { cat "$WORK/$name.err" >&2; exit 1; }
  wait "$sampler"
  echo "$(elapsed_seconds "$WORK/$name.time") $(cat "$WORK/$name.mem")" >"$WORK/$name.fig"
}

for i in $(seq "$RUNS"); do
  run "reference-$i" node "$REFERENCE/crawl.mjs" "$CHROMIUM" "$BASE/"
  rm -f "$WORK/bench.vlt"
  run "ours-$i" "$CLI" crawl "$BASE/" --render-js --project "$WORK/bench.vlt" --list-urls "$WORK/ours-$i.urls"
done

best() { cat "$WORK"/$1-*.fig | sort -n | head -1; }
read -r OURS_S OURS_TREE OURS_RENDERER <<<"$(best ours)"
read -r REF_S REF_TREE _ <<<"$(best reference)"
RATIO=$(python3 -c "print(f'{$OURS_S / max($REF_S, 0.001):.2f}')")
sort "$WORK/expected-urls.txt" >"$WORK/expected.sorted"
sort "$WORK/ours-1.urls" >"$WORK/ours.sorted"
sort "$WORK/reference-1.out" >"$WORK/reference.sorted"
compare() {
  if cmp -s "$1" "$2"; then
    echo "yes ($(wc -l <"$1") URLs)"
  else
    echo "NO: $(comm -23 "$2" "$1" | wc -l) missing, $(comm -13 "$2" "$1" | wc -l) extra"
  fi
}

{
  echo "render benchmark ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores), single-page application of $ROUTES routes, best of $RUNS runs"
  printf '  %-26s %7.1f s  peak %5s MB (renderer with its browser processes %s MB)\n' "varnolt-cli --render-js" "$OURS_S" "$OURS_TREE" "$OURS_RENDERER"
  printf '  %-26s %7.1f s  peak %5s MB (node and chromium)\n' "puppeteer-core + chromium" "$REF_S" "$REF_TREE"
  echo "  all times: ours $(cat "$WORK"/ours-*.fig | cut -d' ' -f1 | paste -sd' ' -) s; reference $(cat "$WORK"/reference-*.fig | cut -d' ' -f1 | paste -sd' ' -) s"
  echo "  time ratio varnolt / reference: ${RATIO}x (goal: at most 1.2x)"
  echo "  same pages as the reference: $(compare "$WORK/ours.sorted" "$WORK/reference.sorted")"
  echo "  all routes found: $(compare "$WORK/ours.sorted" "$WORK/expected.sorted")"
  echo "  report: $(grep -E 'total pages were spidered|returned an error|failed to render' "$WORK/ours-1.out" | tr -d '\r' | paste -sd ';' -)"
} | tee "$RESULTS_DIR/render.txt"
