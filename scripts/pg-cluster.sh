#!/usr/bin/env bash
# Starts or stops a private PostgreSQL cluster listening only on a Unix socket.
#   pg-cluster.sh start STATE_DIR   -> writes STATE_DIR/conninfo (libpq keyword form)
#   pg-cluster.sh stop STATE_DIR    -> stops the cluster and removes its files
set -euo pipefail

action=${1:?start or stop}
state=${2:?state folder}

pgbin=""
for v in 15 16 17; do
    if [ -x "/usr/lib/postgresql/$v/bin/pg_ctl" ]; then
        pgbin="/usr/lib/postgresql/$v/bin"
        break
    fi
done
[ -n "$pgbin" ] || { echo "PostgreSQL server binaries not found (install postgresql-15)" >&2; exit 1; }

# initdb refuses to run as root: the cluster then belongs to the postgres account.
run_as() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

stop_cluster() {
    if [ -f "$state/datadir" ]; then
        local data
        data=$(cat "$state/datadir")
        if [ -d "$data" ]; then
            run_as "$pgbin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
            rm -rf "$(dirname "$data")"
        fi
    fi
    rm -rf "$state"
}

case "$action" in
start)
    stop_cluster # a cluster left behind by an interrupted run
    mkdir -p "$state"
    root=$(mktemp -d /tmp/korva-pg.XXXXXX)
    chmod 755 "$root"
    [ "$(id -u)" -eq 0 ] && chown postgres "$root"
    data="$root/data"
    sock="$root"
    echo "$data" >"$state/datadir"
    run_as "$pgbin/initdb" -D "$data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$state/initdb.log" 2>&1 ||
        { cat "$state/initdb.log" >&2; exit 1; }
    # Sockets only: no TCP port is opened, so parallel runs never collide.
    run_as "$pgbin/pg_ctl" -D "$data" -w -t 60 -l "$root/server.log" \
        -o "-c listen_addresses='' -c unix_socket_directories='$sock' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
        start >/dev/null || { cat "$root/server.log" >&2; exit 1; }
    # The databases of the tests belong to a role that is not a superuser, as on a real server;
    # the superuser only makes roles and databases.
    run_as "$pgbin/psql" -X -q -h "$sock" -U postgres -d postgres -v ON_ERROR_STOP=1 \
        -c "CREATE ROLE korva_admin LOGIN CREATEROLE" >/dev/null
    echo "host=$sock port=5432 user=postgres dbname=postgres" >"$state/conninfo"
    echo "PostgreSQL cluster ready at $sock"
    ;;
stop)
    stop_cluster
    echo "PostgreSQL cluster stopped"
    ;;
*)
    echo "unknown action $action" >&2
    exit 2
    ;;
esac
