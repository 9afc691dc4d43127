#!/bin/sh
# A throwaway PostgreSQL 15 cluster for tests and benchmarks: `pg-cluster.sh start DIR` creates it in DIR and
# serves it on a Unix socket there only (no TCP); `pg-cluster.sh stop DIR` stops it and removes DIR.
# PostgreSQL refuses to run as root, so under root the cluster belongs to the unprivileged user `nobody`.
set -e
action=$1 dir=$2
[ -n "$action" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }
BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}
case $action in
start)
  [ -x "$BIN/initdb" ] || { echo "PostgreSQL 15 is missing: $BIN/initdb (install postgresql)" >&2; exit 1; }
  if [ -f "$dir/data/postmaster.pid" ]; then as_owner "$BIN/pg_ctl" -D "$dir/data" stop -m immediate >/dev/null 2>&1 || true; fi
  rm -rf "$dir"
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$dir"
  as_owner "$BIN/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log" >&2; exit 1; }
  as_owner "$BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-k $dir -c listen_addresses= -c max_connections=${PG_MAX_CONNECTIONS:-200} -c shared_buffers=128MB" start \
    >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  echo "postgresql:///postgres?host=$dir&user=postgres"
  ;;
stop)
  if [ -f "$dir/data/postmaster.pid" ]; then as_owner "$BIN/pg_ctl" -D "$dir/data" stop -m fast -w >/dev/null; fi
  rm -rf "$dir"
  ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
