#!/bin/sh
# Load test of lexavo-server with wrk, by hand (not part of ctest): 10,000 players, 256 keep-alive connections,
# leaderboard reads and progress pushes, on SQLite and on a throwaway PostgreSQL 15 cluster.
#   sh bench/server/run.sh [BUILD_DIR] [SECONDS]   (LEXAVO_BENCH_BACKENDS="sqlite postgresql" picks the databases,
#   LEXAVO_BENCH_PORT the port)
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-15}
accounts=${LEXAVO_BENCH_ACCOUNTS:-10000}
work=$(mktemp -d /tmp/lexavo-bench-XXXXXX)
chmod 755 "$work"
port=${LEXAVO_BENCH_PORT:-18931}
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  sh "$root/tests/server/pg-cluster.sh" stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
export LEXAVO_TOKENS="$work/tokens.txt" LEXAVO_BENCH_DIR="$here"

bench() { # NAME DB_URL
  name=$1
  echo "== $1: seeding $accounts players"
  "$build/bench/server/lexavo_server_seed" "$2" "$accounts" "$LEXAVO_TOKENS"
  "$build/server/lexavo-server" --db "$2" --listen 127.0.0.1:$port --threads 300 --db-connections 48 >"$work/server.log" 2>&1 &
  server_pid=$!
  for i in $(seq 100); do curl -sf "http://127.0.0.1:$port/health" >/dev/null && break; sleep 0.1; done
  # Each script runs flat out (the throughput), then paced at its target rate (the latency at that rate).
  for run in "leaderboard 0" "leaderboard 12000" "push 0" "push 1200"; do
    set -- $run
    if [ "$2" = 0 ]; then echo "-- $name $1, as fast as answered"; else echo "-- $name $1, offered $2/s"; fi
    LEXAVO_RATE=$2 LEXAVO_CONNECTIONS=256 wrk -t8 -c256 -d"${seconds}s" --latency -s "$here/$1.lua" \
      "http://127.0.0.1:$port" | grep -E "Requests/sec|Latency  |  50%|  90%|  99%|Non-2xx|Socket errors|status"
  done
  kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; server_pid=""
}

for backend in ${LEXAVO_BENCH_BACKENDS:-sqlite postgresql}; do
  case $backend in
  sqlite) bench sqlite "sqlite:$work/cloud.sqlite" ;;
  postgresql) bench postgresql "$(PG_MAX_CONNECTIONS=200 sh "$root/tests/server/pg-cluster.sh" start "$work/pg")" ;;
  esac
done
