#!/usr/bin/env bash
# Configures and builds into build/ (or the folder in BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# ccache (when installed) shares objects between checkouts in other folders.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}
# With debug info ccache would also hash the build folder; leave it out so a
# checkout in another folder hits the same objects.
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@"
cmake --build "$BUILD_DIR" -j"$(nproc)"
