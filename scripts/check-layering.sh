#!/bin/sh
# Dependencies point downwards only: app -> content -> game -> engine -> base.
# The social service stands beside the game and shares only the engine's
# JSON and base/ with it. Inside game/, the subsystems keep the rank order of
# the table in game/README.md: each includes and links only subsystems of a
# lower rank. Fails, naming the lines, when a layer or a subsystem uses one
# it must not.
set -u
cd "$(dirname "$0")/.." || exit 2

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

# Of the engine, the service may use its JSON and the profanity filter only,
# each a small library of its own.
if grep -rn --include='*.h' --include='*.cpp' '#include "engine/' server |
    grep -v -e '#include "engine/json/' -e '#include "engine/services/ProfanityFilter.h"'; then
    echo "check-layering: server/ may include only engine/json/ and engine/services/ProfanityFilter.h of the engine" >&2
    status=1
fi

# The subsystems' ranks, "folder rank" a line, from the table's rows
# "| rank | `folder/` | ... |" (the backquotes are the table's own).
# shellcheck disable=SC2016
ranks=$(sed -n 's/^| *\([0-9][0-9]*\) *| *`\([a-z_]*\)\/` *|.*/\2 \1/p' game/README.md)
if [ -z "$ranks" ]; then
    echo "check-layering: game/README.md has no table of ranks" >&2
    exit 1
fi

for dir in game/*/; do
    folder=$(basename "$dir")
    if ! echo "$ranks" | grep -q "^$folder "; then
        echo "check-layering: game/$folder/ has no rank in the table of game/README.md" >&2
        status=1
    fi
done

# Every use of one subsystem by another, "user used where" a line: the
# include lines of the sources, and the USES of each subsystem's CMakeLists.
uses() {
    grep -rn --include='*.h' --include='*.cpp' '#include "game/' game |
        sed -n 's|^\(game/\([^/]*\)/[^:]*:[0-9]*:.*"game/\([^/]*\)/.*\)|\2 \3 \1|p'
    for cmake in game/*/CMakeLists.txt; do
        folder=$(basename "$(dirname "$cmake")")
        line=$(grep -n 'USES' "$cmake" | head -n 1 | cut -d: -f1)
        if [ -z "$line" ]; then
            continue
        fi
        for used in $(tr '\n' ' ' <"$cmake" | sed 's/.*USES\([^)]*\)).*/\1/'); do
            echo "$folder $used $cmake:$line: USES $used"
        done
    done
}

uses | awk -v ranks="$ranks" '
    BEGIN {
        count = split(ranks, entries, "\n")
        for (i = 1; i <= count; i++) {
            split(entries[i], pair, " ")
            rank[pair[1]] = pair[2]
        }
    }
    $1 == $2 || !($1 in rank) { next }
    {
        where = $0
        sub(/^[^ ]* [^ ]* /, "", where)
        if (!($2 in rank)) {
            why = $2 "/ has no rank"
        } else if (rank[$2] > rank[$1]) {
            why = $2 "/ (rank " rank[$2] ") stands above " $1 "/ (rank " rank[$1] ")"
        } else if (rank[$2] == rank[$1]) {
            why = $2 "/ stands beside " $1 "/ (both rank " rank[$1] ")"
        } else {
            next
        }
        print "check-layering: " where "  <- " why "; see game/README.md" > "/dev/stderr"
        failed = 1
    }
    END { exit failed }' || status=1

exit $status
