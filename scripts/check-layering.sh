#!/bin/sh
# Dependencies point downwards only: app -> content -> game -> engine -> base.
# The social service stands beside the game and shares only the engine's
# JSON and base/ with it. Fails, naming the lines, when a layer includes one it must not.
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

check base engine game content app server tests
check engine game content app tests
check game content app tests
check content app tests
check engine server
check game server
check content server
check app server
check server game content app tests

# Of the engine, the service may use its JSON only.
if grep -rn --include='*.h' --include='*.cpp' '#include "engine/' server | grep -v '#include "engine/json/'; then
    echo "check-layering: server/ may include only engine/json/ of the engine" >&2
    status=1
fi
exit $status
