#!/bin/sh
# Dependencies point downwards only: app -> content -> game -> engine.
# Fails, naming the lines, when a layer includes one above it.
set -u
cd "$(dirname "$0")/.."

status=0
check() {
    layer=$1
    shift
    for above in "$@"; do
        if grep -rn --include='*.h' --include='*.cpp' "#include \"$above/" "$layer"; then
            echo "check-layering: $layer/ must not include $above/" >&2
            status=1
        fi
    done
}

check engine game content app tests
check game content app tests
check content app tests
exit $status
