#!/usr/bin/env bash
# Regenerates the pictures of the help pages (data/help/images) from the
# built desktop program, without a display. Build first (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
program="$BUILD_DIR/src/app/varnolt"
[[ -x "$program" ]] || { echo "build the program first: $program is missing" >&2; exit 1; }
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
QT_QPA_PLATFORM=offscreen "$program" --screenshots "$shots"
mkdir -p data/help/images
cp "$shots"/*.png data/help/images/
ls data/help/images
