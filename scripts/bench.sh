#!/usr/bin/env bash
# Builds in Release into build-release/ and runs every bench/run-*.sh script.
# Each script gets BUILD_DIR (the Release build) and RESULTS_DIR
# (bench/results/) in its environment and writes its figures there.
# Usage: scripts/bench.sh [TOPIC...]   e.g. scripts/bench.sh model
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
export BUILD_DIR="$ROOT/build-release"
export RESULTS_DIR="$ROOT/bench/results"
mkdir -p "$RESULTS_DIR"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNOLT_BUILD_TESTS=OFF \
  -DVARNOLT_BUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"

scripts=()
if (($#)); then
  for topic in "$@"; do scripts+=("bench/run-$topic.sh"); done
else
  for s in bench/run-*.sh; do [[ -e "$s" ]] && scripts+=("$s"); done
fi

status=0
for s in "${scripts[@]}"; do
  echo "=== $s"
  if ! bash "$s"; then
    echo "!!! $s failed" >&2
    status=1
  fi
done
echo "Results in $RESULTS_DIR"
exit $status
