#!/bin/sh
# Installs what is missing, builds the game and runs it. Arguments go to the
# game, for example: scripts/play.sh --headless --frames 600
#
# Unless a social service is configured (--service-url, $KAYAK_SERVICE_URL or
# a service-url line in the data folder's kayak.conf), a local one is started
# on loopback with its database in the game's data folder, so leaderboards,
# friends and ghosts work out of the box. It stops when the game ends.
set -eu
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target kayak kayak-save kayak-social

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/kayak"
service_configured=${KAYAK_SERVICE_URL:+yes}
previous=""
for arg in "$@"; do
    case "$previous" in
        --data-dir) data_dir="$arg" ;;
    esac
    case "$arg" in
        --service-url) service_configured=yes ;;
    esac
    previous="$arg"
done
if grep -qs '^[[:space:]]*service-url[[:space:]]*=' "$data_dir/kayak.conf"; then
    service_configured=yes
fi

if [ -n "$service_configured" ]; then
    exec build/default/app/kayak/kayak "$@"
fi

mkdir -p "$data_dir/social"
service_log="$data_dir/social/service.log"
build/default/server/kayak-social --data-dir "$data_dir/social" --port 0 >"$service_log" 2>&1 &
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null || true; wait "$service_pid" 2>/dev/null || true' EXIT INT TERM

service_url=""
for _ in $(seq 1 100); do
    service_url=$(sed -n 's/.*Listening on \(http[^ ]*\).*/\1/p' "$service_log" | head -n 1)
    [ -n "$service_url" ] && break
    kill -0 "$service_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$service_url" ]; then
    echo "The local social service did not start (see $service_log); playing offline." >&2
    build/default/app/kayak/kayak "$@"
else
    build/default/app/kayak/kayak --service-url "$service_url" "$@"
fi
