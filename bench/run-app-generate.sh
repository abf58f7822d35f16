#!/usr/bin/env bash
# Generates the XML sitemap of a 1,000,000-item project from the generator
# window (offscreen) and with `varnolt-cli generate xml` on the same project,
# alternating, in the same run; prints both times, their ratio and the
# longest event-loop gap of the window. Run through scripts/bench.sh
# app-generate (Release build), or alone on an existing build.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
RESULTS_DIR=${RESULTS_DIR:-bench/results}
cmake --build "$BUILD_DIR" --target bench_app_generate varnolt-cli >/dev/null
mkdir -p "$RESULTS_DIR"
report=$RESULTS_DIR/app-generate.txt
work=$(mktemp -d "${TMPDIR:-/tmp}/varnolt-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
{
  echo "== XML sitemap from the window and from varnolt-cli ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
  QT_QPA_PLATFORM=offscreen "$BUILD_DIR/bench/app/bench_app_generate" \
    --cli "$BUILD_DIR/src/cli/varnolt-cli" --work "$work" --items "${ITEMS:-1000000}" --rounds "${ROUNDS:-3}" \
    2> >(grep -v propagateSizeHints >&2)
} 2>&1 | tee "$report"
echo "kept in $report"
