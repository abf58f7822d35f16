#!/usr/bin/env bash
# Walks a 10,000-file FTP tree (500 folders of 20 files) on loopback with
# the FTP collector and reports files/s and server round trips per folder.
# The commands are counted on the server side (every command the test
# server receives) and by the client. Results go to bench/results/ftp.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --target bench_ftp_walk >/dev/null
WORK=$(mktemp -d /tmp/varnolt-bench-ftp-XXXXXX)
SERVER_PID=
cleanup() {
  if [[ -n "$SERVER_PID" ]]; then kill "$SERVER_PID" 2>/dev/null || true; wait "$SERVER_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# 20 top folders, each with 24 subfolders: 500 folders, 20 files in each.
/usr/bin/python3 - "$WORK/root" <<'PY'
import os, sys
root = sys.argv[1]
def fill(d):
    os.makedirs(d, exist_ok=True)
    for f in range(20):
        with open(os.path.join(d, "page%02d.html" % f), "w") as fh:
            fh.write("x" * 100)
for a in range(20):
    top = os.path.join(root, "a%02d" % a)
    fill(top)
    for b in range(24):
        fill(os.path.join(top, "b%02d" % b))
PY
FOLDERS=$(find "$WORK/root" -mindepth 1 -type d | wc -l)
FILES=$(find "$WORK/root" -type f | wc -l)

export FTP_TEST_PASSWORD=bench-pw
mkfifo "$WORK/port"
/usr/bin/python3 tests/tools/ftp_server.py --root "$WORK/root" --user bench \
  --command-log "$WORK/commands.log" >"$WORK/port" 2>"$WORK/server.err" &
SERVER_PID=$!
read -r _ PORT <"$WORK/port"

mkdir -p bench/results
: >"$WORK/commands.log"
VARNOLT_BENCH_FTP_PORT=$PORT VARNOLT_BENCH_FTP_USER=bench VARNOLT_FTP_PASSWORD=bench-pw \
VARNOLT_BENCH_FTP_FOLDERS=$FOLDERS \
  "$BUILD_DIR/bench/bench_ftp_walk" --benchmark_counters_tabular=true | tee "$WORK/bench.txt"
RUNS=3
TOTAL=$(wc -l <"$WORK/commands.log")
{
  echo "tree: $FILES files in $FOLDERS folders (plus the root)"
  cat "$WORK/bench.txt"
  echo "server-side commands over $RUNS walks: $TOTAL"
  awk -v t="$TOTAL" -v r="$RUNS" -v f="$FOLDERS" 'BEGIN { printf "server round trips per folder: %.2f\n", t / r / (f + 1) }'
  echo "commands by kind (all walks):"
  sort "$WORK/commands.log" | uniq -c | sort -rn
} | tee bench/results/ftp.txt
