#!/bin/sh
# Plays every level (the tutorial and 1 to 15) with the autopilot once for
# each run seed from 1 to SEEDS, each run in a fresh installation, and prints
# per level how many runs finished, the best and the worst time (with the
# lowest seed that gave it) and the level's one-star limit. A level that a
# kayak can get stuck in shows up as an unfinished run. Exits 1 when a run
# did not finish. A benchmark of the levels, not a test: it takes minutes.
#
#   scripts/level-seed-sweep.sh [SEEDS [JOBS]]    (defaults: 100 seeds, 8 runs at a time)
#
# Needs the default build (build/default/app/kayak/kayak).
set -eu
cd "$(dirname "$0")/.."

seeds=${1:-100}
jobs=${2:-8}
kayak=build/default/app/kayak/kayak
if [ ! -x "$kayak" ]; then
    echo "level-seed-sweep: build first (cmake --preset default && cmake --build --preset default)" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line per run: level, seed, finished, time. The quoted script runs in
# each child with the kayak, the work folder, the level and the seed as $0..$3.
# shellcheck disable=SC2016
for level in tutorial $(seq 1 15); do
    for seed in $(seq 1 "$seeds"); do
        echo "$level $seed"
    done
done | xargs -P "$jobs" -n 2 sh -c '
    report=$("$0" --headless --data-dir "$1/$2-$3" --level "$2" --autopilot --seed "$3" 2>/dev/null || true)
    rm -rf "$1/$2-$3"
    finished=$(echo "$report" | sed -n "s/.*\"finished\":\([a-z]*\).*/\1/p")
    time=$(echo "$report" | sed -n "s/.*\"time\":\([0-9.]*\).*/\1/p")
    echo "$2 $3 ${finished:-false} ${time:-0}"
' "$kayak" "$work" | sort -k2,2n >"$work/runs"

limit() {
    sed -n 's/.*"starLimit1": *\([0-9.]*\).*/\1/p' "content/levels/level$1.json"
}

printf '%-9s %9s %9s %9s %11s %11s\n' level finished best worst "worst seed" starLimit1
status=0
for level in tutorial $(seq 1 15); do
    star=-
    if [ "$level" != tutorial ]; then
        star=$(limit "$level")
    fi
    awk -v level="$level" -v star="$star" -v seeds="$seeds" '
        $1 == level {
            if ($3 == "true") {
                done++
                if (best == "" || $4 < best) best = $4
                if (worst == "" || $4 > worst) { worst = $4; worstSeed = $2 }
            } else {
                stuck = stuck " " $2
            }
        }
        END {
            printf "%-9s %5d/%-3d %9s %9s %11s %11s\n", level, done, seeds, best, worst, worstSeed, star
            if (stuck != "") { printf "          not finished with seeds:%s\n", stuck; exit 1 }
        }' "$work/runs" || status=1
done
exit $status
