#!/bin/sh
# Compiler launcher of -DVARNOLT_WERROR=ON builds: runs the compile command
# and fails it when the compiler printed a warning, as -Werror would.
# Keeping -Werror off the command line gives a warnings-as-errors build the
# same compile commands as a plain one, so ccache shares their objects; a
# cached object replays its warnings, so they still fail here.
log=$(mktemp) || exit 1
trap 'rm -f "$log"' EXIT
"$@" 2>"$log"
status=$?
cat "$log" >&2
if [ "$status" -eq 0 ] && grep -q 'warning:' "$log"; then
    echo "error: warnings are errors in this build (VARNOLT_WERROR)" >&2
    # Drop the object, so the next build compiles the file again.
    output=
    while [ $# -gt 0 ]; do
        if [ "$1" = -o ] && [ $# -gt 1 ]; then output=$2; fi
        shift
    done
    [ -n "$output" ] && rm -f "$output"
    status=1
fi
exit "$status"
