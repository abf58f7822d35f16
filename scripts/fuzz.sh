#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (into build-fuzz/, or the
# folder in BUILD_DIR) and runs each for FUZZ_SECONDS (default 20) on a fresh
# copy of its seed corpus from tests/fuzz/<target>/ (and the fixtures listed
# in tests/fuzz/<target>.seeds), one after the other.
# Exits non-zero when any target crashes, hangs, leaks or runs out of memory;
# the input that did it is left in BUILD_DIR/fuzz-artifacts/<target>/.
#   FUZZ_TARGETS="robots_txt ftp_listing" ./scripts/fuzz.sh   # only these
#   FUZZ_ARGS="-max_len=65536" ./scripts/fuzz.sh               # more libFuzzer flags
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-20}

# Line tables are enough for the stack traces of a report.
CC=clang CXX=clang++ BUILD_DIR="$BUILD_DIR" BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} BUILD_TARGETS=all \
  ./scripts/build.sh -DVARNOLT_FUZZ=ON -DVARNOLT_BUILD_TESTS=OFF \
  -DVARNOLT_BUILD_BENCH=OFF -DVARNOLT_BUILD_CLI=OFF -DVARNOLT_BUILD_APP=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"

if [[ -n "${FUZZ_TARGETS:-}" ]]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  targets=()
  for source in fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    targets+=("${name#fuzz_}")
  done
fi

failed=()
for target in "${targets[@]}"; do
  program="$BUILD_DIR/fuzz/fuzz_$target"
  corpus="$BUILD_DIR/fuzz-corpus/$target"
  artifacts="$BUILD_DIR/fuzz-artifacts/$target"
  log="$BUILD_DIR/fuzz-logs/$target.log"
  rm -rf "$corpus" "$artifacts"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  if [[ -d "tests/fuzz/$target" ]]; then
    cp -R "tests/fuzz/$target/." "$corpus/"
  fi
  # Test fixtures that also make good seeds are listed, not copied, in <target>.seeds.
  if [[ -f "tests/fuzz/$target.seeds" ]]; then
    while read -r seed; do cp "$seed" "$corpus/"; done <"tests/fuzz/$target.seeds"
  fi
  flags=(-max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -timeout=10
         -artifact_prefix="$artifacts/" -print_final_stats=1)
  if [[ -f "tests/fuzz/$target.dict" ]]; then
    flags+=(-dict="tests/fuzz/$target.dict")
  fi
  read -r -a extra <<<"${FUZZ_ARGS:-}"
  echo "== fuzz_$target: ${FUZZ_SECONDS}s"
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
       "$program" "${flags[@]}" "${extra[@]}" "$corpus" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$log" | tr '\n' ' ' || true
    echo
  else
    echo "fuzz_$target FAILED (log: $log)"
    grep -v '^#' "$log" | tail -n 40
    ls -1 "$artifacts"
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "fuzzing found problems in: ${failed[*]}"
  exit 1
fi
echo "fuzzing: no problems in ${#targets[@]} targets"
