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
  # Both readers below read the file from a warm page cache.
  cat "$file" >/dev/null
  "$BIN/bench_project_file" read "$file"
  /usr/bin/time -f "xmllint_seconds=%e\nxmllint_cpu_seconds=%U %S\nxmllint_peak_mb=%M" \
    xmllint --stream --noout "$file" 2>&1 >/dev/null |
    awk -F= '/xmllint_peak_mb/ {printf "%s=%.1f\n", $1, $2/1024; next}
             /xmllint_cpu_seconds/ {split($2, t, " "); printf "%s=%.2f\n", $1, t[1] + t[2]; next}
             {print}'
} | tee "$out"

awk -F= '
  /^load_seconds=/ {load=$2} /^xmllint_seconds=/ {lint=$2} /^peak_to_model=/ {ratio=$2}
  /^load_cpu_seconds=/ {loadcpu=$2} /^xmllint_cpu_seconds=/ {lintcpu=$2}
  END {
    if (load > 0) printf "load_speed_vs_xmllint=%.2f (wall clock; goal >= 0.70)\n", lint / load
    if (loadcpu > 0) printf "load_speed_vs_xmllint_cpu=%.2f (CPU time; goal >= 0.70)\n", lintcpu / loadcpu
    printf "load_peak_vs_model=%s (goal < 2.00)\n", ratio
  }' "$out" | tee -a "$out"
