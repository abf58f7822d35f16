#!/usr/bin/env bash
# Project load with language alternates and images: 1,000,000 items, a tenth
# of them with 3 alternates and 5 images, against the same items without
# them. The two files are loaded alternately, each in a fresh process, and
# the medians compared. Goal: at most 1.5 times the load time without them.
# Run through scripts/bench.sh (which sets BUILD_DIR and RESULTS_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-release}
RESULTS_DIR=${RESULTS_DIR:-bench/results}
ITEMS=${VARNOLT_BENCH_ITEMS:-1000000}
ROUNDS=${VARNOLT_BENCH_ROUNDS:-5}
mkdir -p "$RESULTS_DIR"
BIN="$BUILD_DIR/bench"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$RESULTS_DIR/project_extras.txt"
{
  echo "--- plain"
  "$BIN/bench_project_file" write "$work/plain.vlt" "$ITEMS"
  echo "--- extras"
  "$BIN/bench_project_file" write-extras "$work/extras.vlt" "$ITEMS"
  cat "$work/plain.vlt" "$work/extras.vlt" >/dev/null
  # Which one goes first changes every round, so neither always follows the other.
  for ((round = 1; round <= ROUNDS; round++)); do
    order="plain extras"
    ((round % 2)) || order="extras plain"
    for kind in $order; do
      "$BIN/bench_project_file" read "$work/$kind.vlt" |
        sed -n "s/^\(load_seconds\|load_cpu_seconds\|model_mb\)=/${kind}_&/p"
    done
  done
} | tee "$out"

awk -F= '
  function median(a, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  /^plain_load_seconds=/ {p[++np] = $2} /^extras_load_seconds=/ {e[++ne] = $2}
  /^plain_load_cpu_seconds=/ {pc[++npc] = $2} /^extras_load_cpu_seconds=/ {ec[++nec] = $2}
  /^plain_model_mb=/ {pm = $2} /^extras_model_mb=/ {em = $2}
  END {
    mp = median(p, np); me = median(e, ne); mpc = median(pc, npc); mec = median(ec, nec)
    printf "plain_load_median_seconds=%.3f\nextras_load_median_seconds=%.3f\n", mp, me
    if (mp > 0) printf "extras_load_vs_plain=%.2f (wall clock; goal <= 1.50)\n", me / mp
    if (mpc > 0) printf "extras_load_vs_plain_cpu=%.2f (CPU time)\n", mec / mpc
    printf "plain_model_mb=%s\nextras_model_mb=%s\n", pm, em
  }' "$out" | tee -a "$out"
