#!/bin/sh
# A throwaway PostgreSQL server for the social service's tests: its cluster
# lives in DIR and it listens only on a unix socket there, so it meets no
# other server and leaves nothing behind once DIR is removed.
#
#   postgres-for-tests.sh start DIR   prints the connection URL of database "postgres"
#   postgres-for-tests.sh stop DIR
#
# Exits with 3 and says why when PostgreSQL cannot be run here, so the
# tests can skip their PostgreSQL cases with that reason. POSTGRES_FSYNC=on
# makes the server flush its commits to disk, for benchmarks.
set -eu

bin="${POSTGRES_BIN:-/usr/lib/postgresql/15/bin}"
action="$1"
dir="$2"

# initdb and the server refuse to run as root, so root runs them as "postgres".
as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

case "$action" in
start)
    if [ ! -x "$bin/initdb" ] || [ ! -x "$bin/pg_ctl" ]; then
        echo "PostgreSQL is not installed ($bin/initdb is missing)" >&2
        exit 3
    fi
    if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
        echo "there is no 'postgres' user to run PostgreSQL as" >&2
        exit 3
    fi
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    if ! as_owner "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1; then
        echo "initdb failed:" >&2
        cat "$dir/initdb.log" >&2
        exit 3
    fi
    # Durability of the database server itself is not under test; the
    # service's commits are, and they reach the server either way.
    fsync="${POSTGRES_FSYNC:-off}"
    # A benchmark's server is sized as one for a write-heavy service would
    # be: the hot part of a million players' scores in its buffers, and WAL
    # room enough that checkpoints (each followed by full-page writes of every
    # page touched again) come minutes apart rather than seconds.
    sizing=""
    [ "$fsync" = "on" ] && sizing="-c shared_buffers=1GB -c max_wal_size=8GB -c checkpoint_timeout=15min"
    if ! as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
        -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=$fsync -c max_connections=300 $sizing" \
        start >/dev/null; then
        echo "the PostgreSQL server did not start:" >&2
        cat "$dir/server.log" >&2
        exit 3
    fi
    echo "postgresql://postgres@/postgres?host=$dir"
    ;;
stop)
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
