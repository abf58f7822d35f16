#!/usr/bin/env bash
# Runs the whole test suite: a warnings-as-errors build with every test,
# then the engine's tests once more under AddressSanitizer and UBSan, and
# under ThreadSanitizer (runs are driven from one thread while others read
# their progress and stop them).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
./scripts/install-deps.sh
# Every source file follows .clang-format.
./scripts/check-format.sh
# What software centres read about the program is valid AppStream.
appstreamcli validate --no-net data/varnolt.metainfo.xml
# Benchmarks are built (in Release) by scripts/bench.sh, not here.
BUILD_DIR=build BUILD_TYPE=RelWithDebInfo ./scripts/build.sh -DVARNOLT_WERROR=ON -DVARNOLT_BUILD_BENCH=OFF
(cd build && ctest --output-on-failure -j"$(nproc)")
if [[ "${VARNOLT_SKIP_SANITIZERS:-0}" != 1 ]]; then
  BUILD_DIR=build-asan BUILD_TYPE=Debug ./scripts/build.sh -DVARNOLT_WERROR=ON \
    -DVARNOLT_SANITIZE=address,undefined -DVARNOLT_BUILD_BENCH=OFF
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$ROOT/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j"$(nproc)")
  # Engine tests only: the command-line tests start the program as a child
  # process, whose threads the test program's sanitizer does not see.
  BUILD_DIR=build-tsan BUILD_TYPE=Debug ./scripts/build.sh -DVARNOLT_WERROR=ON \
    -DVARNOLT_SANITIZE=thread -DVARNOLT_BUILD_BENCH=OFF -DVARNOLT_BUILD_CLI=OFF -DVARNOLT_BUILD_APP=OFF
  (cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$ROOT/tests/tsan.supp" \
     ctest --output-on-failure -j"$(nproc)" -R '^core_')
fi
[[ "${VARNOLT_SKIP_FUZZ:-0}" == 1 ]] || FUZZ_SECONDS=${FUZZ_SECONDS:-20} ./scripts/fuzz.sh
