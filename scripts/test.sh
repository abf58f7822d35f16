#!/usr/bin/env bash
# Runs the whole test suite: a warnings-as-errors build with every test,
# then the tests once more under AddressSanitizer and UBSan, the engine's
# tests under ThreadSanitizer (runs are driven from one thread while others
# read their progress and stop them), and the fuzz targets.
# Each step's wall-clock and CPU time is listed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

steps=()
step() { # step NAME COMMAND...
    local name=$1 start=$SECONDS before status=0
    shift
    children_cpu
    before=$cpu
    "$@" || status=$?
    children_cpu
    steps+=("$(printf '%-12s %6ds wall %6ds CPU' "$name" $((SECONDS - start)) $((cpu - before)))")
    if ((status)); then
        steps+=("$name FAILED")
        exit "$status"
    fi
}
# Sets cpu to the CPU seconds (user + system) of the finished child processes
# so far; `times` must run in this shell, not in a command substitution.
times_file=$(mktemp)
cpu=0
children_cpu() {
    times >"$times_file"
    cpu=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%d", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' \
        "$times_file")
}
report() {
    rm -f "$times_file"
    ((${#steps[@]})) && printf '%s\n' "== time per step" "${steps[@]}"
}
trap report EXIT

# The build folders and the compiler cache need about 15 GB (README, Build times).
echo "== free disk space here: $(df -h --output=avail . | tail -1 | tr -d ' ')"
step install-deps ./scripts/install-deps.sh
# Every source file follows .clang-format.
step format ./scripts/check-format.sh
# What software centres read about the program is valid AppStream.
step appstream appstreamcli validate --no-net data/varnolt.metainfo.xml
# Benchmarks are built (in Release) by scripts/bench.sh, not here.
step build env BUILD_DIR=build BUILD_TYPE=RelWithDebInfo BUILD_TARGETS=all ./scripts/build.sh -DVARNOLT_WERROR=ON \
    -DVARNOLT_BUILD_BENCH=OFF
step tests ctest --test-dir build --output-on-failure -j"$(nproc)"
if [[ "${VARNOLT_SKIP_SANITIZERS:-0}" != 1 ]]; then
    # Sanitizer builds compile only the test programs and what they run, with
    # line tables for the reports' stack traces.
    step asan-build env BUILD_DIR=build-asan BUILD_TYPE=Debug BUILD_TARGETS=test_programs ./scripts/build.sh \
        -DVARNOLT_WERROR=ON -DVARNOLT_SANITIZE=address,undefined -DVARNOLT_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1
    step asan-tests env ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$ROOT/tests/lsan.supp \
        UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
    # Engine tests only: the command-line tests start the program as a child
    # process, whose threads the test program's sanitizer does not see.
    step tsan-build env BUILD_DIR=build-tsan BUILD_TYPE=Debug BUILD_TARGETS=test_programs ./scripts/build.sh \
        -DVARNOLT_WERROR=ON -DVARNOLT_SANITIZE=thread -DVARNOLT_BUILD_BENCH=OFF -DVARNOLT_BUILD_CLI=OFF \
        -DVARNOLT_BUILD_APP=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1
    step tsan-tests env TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$ROOT/tests/tsan.supp" \
        ctest --test-dir build-tsan --output-on-failure -j"$(nproc)" -R '^core_'
fi
if [[ "${VARNOLT_SKIP_FUZZ:-0}" != 1 ]]; then
    step fuzz env FUZZ_SECONDS="${FUZZ_SECONDS:-20}" ./scripts/fuzz.sh
fi
