#!/bin/bash
# Runs a program inside a virtual X server of its own, sized like a landscape
# phone screen, and stops the server when the program ends; the exit code is
# the program's.
#
# Each run gets its own server, so window tests can run side by side without
# sharing a screen: Xvfb picks a free display number itself (-displayfd) and
# needs no temporary folder or cookie file, so nothing can race or fail on
# clean-up. The server is killed by the kernel if this script dies first.
#
# Without Xvfb the program runs as it is (its window tests then skip). A
# server that is installed but cannot start is an error naming the cause,
# with exit code 125, never a run without a display.
set -u

case "$*" in
*--gtest_list_tests*) exec "$@" ;;
esac

if ! command -v Xvfb >/dev/null 2>&1; then
    exec "$@"
fi

readonly start_seconds=30
# The server's messages matter only when it fails to start. The log file is
# unlinked at once and read through a descriptor, so nothing is left behind
# however this script ends.
xvfb_log=$(mktemp "${TMPDIR:-/tmp}/run-with-display.XXXXXX") || {
    echo "run-with-display: cannot create a log file for the virtual display" >&2
    exit 125
}
exec 4>"$xvfb_log" 5<"$xvfb_log"
rm -f "$xvfb_log"

coproc XVFB {
    exec setpriv --pdeathsig KILL Xvfb -displayfd 1 -screen 0 1280x720x24 -nolisten tcp -noreset 2>&4
}
xvfb_pid=$XVFB_PID
xvfb_in=${XVFB[1]}
xvfb_out=${XVFB[0]}
exec {xvfb_in}>&- 4>&-
program_pid=""

stop() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
}
trap 'stop; exit 143' TERM
trap 'stop; exit 130' INT

display=""
read -r -t "$start_seconds" -u "$xvfb_out" display
if [ -z "$display" ]; then
    echo "run-with-display: the virtual display (Xvfb) did not start (it stopped, or named no display within $start_seconds s):" >&2
    sed 's/^/    /' <&5 >&2
    stop
    exit 125
fi

# A background command's input would be /dev/null; the program keeps ours.
exec 3<&0
DISPLAY=":$display" "$@" <&3 3<&- 5<&- {xvfb_out}<&- &
program_pid=$!
wait "$program_pid"
status=$?
program_pid=""
stop
exit "$status"
