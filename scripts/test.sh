#!/bin/sh
# Installs what is missing, builds everything (game, tools, tests,
# benchmarks) warnings-clean, and runs every test.
set -eu
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)"
ctest --preset default -j "$(nproc)"
