#!/bin/sh
# Installs the Debian 12 packages the game and its tests build against;
# `install-deps.sh clang` adds Clang (the clang preset), `install-deps.sh
# fuzz` Clang and its libFuzzer runtime, which only scripts/fuzz.sh needs.
# Runs as root or through sudo; does nothing when everything is there.
set -eu

PACKAGES="cmake g++ make pkg-config libsqlite3-dev nlohmann-json3-dev libcli11-dev \
libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev \
libsdl2-dev libepoxy-dev libstb-dev xvfb libgl1-mesa-dri fonts-dejavu-core fonts-comfortaa fonts-font-awesome libopenal-dev \
libcurl4-openssl-dev ca-certificates libcpp-httplib-dev \
libfluidsynth-dev musescore-general-soundfont-small sox \
postgresql libpqxx-dev libssl-dev redis-server libhiredis-dev haproxy"
case "${1:-}" in
clang) PACKAGES="$PACKAGES clang" ;;
fuzz) PACKAGES="$PACKAGES clang libclang-rt-14-dev" ;;
esac

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "install-deps: these packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi

echo "install-deps: installing$missing"
$as_root apt-get update -q
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -q --no-install-recommends $missing
