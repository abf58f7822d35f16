#!/usr/bin/env bash
# Site map and project file benchmarks: the duplicate pass, and saving and
# loading a 1,000,000-item project compared with `xmllint --stream`.
# Run through scripts/bench.sh (which sets BUILD_DIR and RESULTS_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-release}
RESULTS_DIR=${RESULTS_DIR:-bench/results}
ITEMS=${VARNOLT_BENCH_ITEMS:-1000000}
mkdir -p "$RESULTS_DIR"
BIN="$BUILD_DIR/bench"

echo "--- duplicate pass"
"$BIN/bench_duplicates" --benchmark_out="$RESULTS_DIR/duplicates.json" \
  --benchmark_out_format=json | tee "$RESULTS_DIR/duplicates.txt"

echo "--- project file, $ITEMS items"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/big.vlt"
out="$RESULTS_DIR/project_file.txt"
{
  "$BIN/bench_project_file" write "$file" "$ITEMS"
  # Drop the written file from the page cache question: both readers below
  # read it warm, the loader first once to warm it.
  cat "$file" >/dev/null
  "$BIN/bench_project_file" read "$file"
  /usr/bin/time -f "xmllint_seconds=%e\nxmllint_peak_mb=%M" \
    xmllint --stream --noout "$file" 2>&1 >/dev/null |
    awk -F= '/xmllint_peak_mb/ {printf "%s=%.1f\n", $1, $2/1024; next} {print}'
} | tee "$out"

awk -F= '
  /^load_seconds=/ {load=$2} /^xmllint_seconds=/ {lint=$2} /^peak_to_model=/ {ratio=$2}
  END {
    if (load > 0) printf "load_speed_vs_xmllint=%.2f (goal >= 0.70)\n", lint / load
    printf "load_peak_vs_model=%s (goal < 2.00)\n", ratio
  }' "$out" | tee -a "$out"
