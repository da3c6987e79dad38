#!/bin/sh
# The long version of the scaled-out fault tests: PostgreSQL, Redis, three
# kayak-social instances and HAProxy on loopback, 64 writers putting scores
# through HAProxy for ROUNDS rounds (default 200); each round hard-kills the
# next instance and restarts it, every fifth loses Redis instead and runs
# rebuild-boards. At the end every acknowledged put must be in PostgreSQL and
# every instance's boards must equal PostgreSQL's ranks. Bounded: it stops
# by itself after its rounds, and sends nothing beyond 127.0.0.1.
#
#   scripts/scale-soak.sh [ROUNDS]     (after cmake --build --preset default)
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
tests="$here/build/default/tests/server/server_tests"
if [ ! -x "$tests" ]; then
    echo "scale-soak: build first: cmake --preset default && cmake --build --preset default" >&2
    exit 2
fi
KAYAK_SOAK_ROUNDS="${1:-200}" exec "$tests" --gtest_also_run_disabled_tests --gtest_filter='ScaleOut.DISABLED_Soak'
