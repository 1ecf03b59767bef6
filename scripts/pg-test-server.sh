#!/usr/bin/env bash
# Throw-away PostgreSQL cluster on loopback for the server-mode tests.
#   pg-test-server.sh start <dir> [port]   prints the connection settings for ORVO_TEST_PG
#   pg-test-server.sh stop <dir>
set -euo pipefail
cmd=${1:?start|stop}
dir=${2:?folder}
port=${3:-54329}
PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)

as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$cmd" in
  start)
    mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres "$dir"
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      as_postgres "$PGBIN/initdb" -D "$dir/data" -A trust -U postgres --locale=C.UTF-8 -E UTF8 >"$dir/initdb.log"
    fi
    as_postgres "$PGBIN/pg_ctl" -D "$dir/data" \
      -o "-k $dir -p $port -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200" \
      -l "$dir/log" -w start >/dev/null
    echo "host=127.0.0.1 port=$port user=postgres"
    ;;
  stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
      as_postgres "$PGBIN/pg_ctl" -D "$dir/data" -m fast stop >/dev/null || true
    fi
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 start|stop <dir> [port]" >&2; exit 2 ;;
esac
