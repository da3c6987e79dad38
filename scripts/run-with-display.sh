#!/bin/sh
# Runs a test program inside a virtual X server sized like a landscape phone
# screen. Listing the tests needs no display; without xvfb-run the program
# runs as it is (its window tests then skip).
case "$*" in
*--gtest_list_tests*) exec "$@" ;;
esac
if command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
fi
exec "$@"
