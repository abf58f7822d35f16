#!/usr/bin/env bash
# Configures into build/ (or the folder in BUILD_DIR) and builds the programs
# (target `programs`); BUILD_TARGETS names others ("all": every test program
# too). Extra arguments go to the configure step.
#   BUILD_TARGETS=all ./scripts/build.sh -DVARNOLT_WERROR=ON
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
read -r -a targets <<<"${BUILD_TARGETS:-programs}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@"
cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${targets[@]}"
