#!/bin/sh
# Installs what is missing, builds the game and runs it. Arguments go to the
# game, for example: scripts/play.sh --headless --frames 600
set -eu
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target kayak kayak-save
exec build/default/app/kayak/kayak "$@"
