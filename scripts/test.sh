#!/usr/bin/env bash
# Runs the whole test suite: a warnings-as-errors build with every test,
# then the engine's tests once more under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR=build BUILD_TYPE=RelWithDebInfo ./scripts/build.sh -DVARNOLT_WERROR=ON
(cd build && ctest --output-on-failure -j"$(nproc)")
if [[ "${VARNOLT_SKIP_SANITIZERS:-0}" != 1 ]]; then
  BUILD_DIR=build-asan BUILD_TYPE=Debug ./scripts/build.sh -DVARNOLT_WERROR=ON \
    -DVARNOLT_SANITIZE=address,undefined -DVARNOLT_BUILD_BENCH=OFF
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j"$(nproc)")
fi
[[ "${VARNOLT_SKIP_FUZZ:-0}" == 1 ]] || FUZZ_SECONDS=${FUZZ_SECONDS:-20} ./scripts/fuzz.sh
