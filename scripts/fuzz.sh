#!/bin/sh
# Builds the fuzz targets (the fuzz preset: Clang, libFuzzer, address and
# undefined-behaviour sanitizers) and runs each for SECONDS (default 60), all
# at once, one core each. Each runs on a copy of its corpus in a scratch
# folder under build/fuzz/runs/, so new inputs stay out of the repository
# until a developer copies them into fuzz/corpus/<target>/. Prints each
# target's executions and crashes, with the command that replays the
# smallest reproducers; exits 1 when a target crashed.
#
#   scripts/fuzz.sh [SECONDS [TARGET...]]    targets: json ghost_data level_file social_api
#
# A crash replays with: build/fuzz/fuzz/fuzz_<target> REPRODUCER
# UBSAN_OPTIONS and ASAN_OPTIONS from the environment are added to the
# script's own (for example a suppressions file while a known fault is fixed).
set -eu
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-json ghost_data level_file social_api}

scripts/install-deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

runs="$PWD/build/fuzz/runs/$(date +%Y%m%d-%H%M%S)"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# In fork mode a crash is recorded and the run goes on with a fresh process.
run_target() {
    target=$1
    dir="$runs/$target"
    mkdir -p "$dir/corpus" "$dir/crashes" "$dir/tmp"
    # The inputs the replay test reads: the corpus, the mended crashes (the
    # open ones, in a subfolder, are not seeds) and the shipped data.
    while read -r input; do
        find "$input" -maxdepth 1 -type f -exec cp {} "$dir/corpus/" \; 2>/dev/null || true
    done <build/fuzz/fuzz/"$target".inputs
    TMPDIR="$dir/tmp" build/fuzz/fuzz/fuzz_"$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
        -ignore_ooms=1 -timeout=10 -max_total_time="$seconds" -dict=fuzz/json.dict \
        -artifact_prefix="$dir/crashes/" "$dir/corpus" >"$dir/log" 2>&1 || true
}

echo "fuzz: running $targets for $seconds s each in $runs"
for target in $targets; do
    run_target "$target" &
done
wait

# A known fault can leave thousands of reproducers; the smallest come first.
status=0
for target in $targets; do
    dir="$runs/$target"
    executions=$(sed -n 's/^#\([0-9]*\):.*/\1/p' "$dir/log" | tail -n 1)
    crashes=$(find "$dir/crashes" -type f | wc -l)
    echo "$target: ${executions:-0} executions, $crashes crashes, corpus of $(ls "$dir/corpus" | wc -l) inputs, log $dir/log"
    [ "$crashes" -eq 0 ] && continue
    status=1
    ls -S -r "$dir/crashes" | head -n 3 | while read -r name; do
        echo "    build/fuzz/fuzz/fuzz_$target $dir/crashes/$name"
    done
    [ "$crashes" -gt 3 ] && echo "    and $((crashes - 3)) more in $dir/crashes/"
done
exit $status
