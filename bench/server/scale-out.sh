#!/bin/sh
# Scale-out load test, by hand (not part of ctest): 1, 2 and 4 lexavo-server processes with --behind-proxy on one
# throwaway PostgreSQL 15 cluster behind HAProxy (Debian's haproxy), 10,000 players, wrk driving leaderboard reads
# and progress pushes through the proxy; then a check that the sign-in throttle counts the real client addresses
# behind the proxy, not the proxy's own. docs/deploy.md explains the set-up.
#   sh bench/server/scale-out.sh [BUILD_DIR] [SECONDS]
#   LEXAVO_SCALE_PROCESSES="1 2 4" picks the process counts, LEXAVO_BENCH_PORT the proxy's port (the servers take
#   the ports after it).
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-15}
accounts=${LEXAVO_BENCH_ACCOUNTS:-10000}
proxy_port=${LEXAVO_BENCH_PORT:-18961}
command -v haproxy >/dev/null || { echo "haproxy is missing (apt-get install haproxy)" >&2; exit 1; }
work=$(mktemp -d /tmp/lexavo-scale-XXXXXX)
chmod 755 "$work"
pids=""
proxy_pid=""
stop_all() {
  for pid in $pids $proxy_pid; do kill "$pid" 2>/dev/null || true; done
  for pid in $pids $proxy_pid; do wait "$pid" 2>/dev/null || true; done
  pids="" proxy_pid=""
}
cleanup() {
  stop_all
  sh "$root/tests/server/pg-cluster.sh" stop "$work/pg" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
export LEXAVO_TOKENS="$work/tokens.txt" LEXAVO_BENCH_DIR="$here"

# Four processes of 48 connections each stay below the cluster's 300.
db=$(PG_MAX_CONNECTIONS=300 sh "$root/tests/server/pg-cluster.sh" start "$work/pg")
echo "== seeding $accounts players"
"$build/bench/server/lexavo_server_seed" "$db" "$accounts" "$LEXAVO_TOKENS"

# leastconn sends each new connection to the process with the fewest; /health (which also commits a small write)
# takes a failing process out of the rotation; forwardfor adds the client's address as the last X-Forwarded-For
# line, which --behind-proxy counts the throttles under.
proxy_config() { # PROCESSES
  cat <<EOF
global
  maxconn 8000
  nbthread 4
defaults
  mode http
  timeout connect 5s
  timeout client 30s
  timeout server 30s
  timeout http-keep-alive 30s
  option http-keep-alive
frontend api
  bind 127.0.0.1:$proxy_port
  option forwardfor
  default_backend lexavo
backend lexavo
  balance leastconn
  option httpchk
  http-check send meth GET uri /health
  http-check expect status 200
  http-reuse safe
EOF
  for i in $(seq "$1"); do
    echo "  server s$i 127.0.0.1:$((proxy_port + i)) check inter 2s fall 3 rise 2 maxconn 1000"
  done
}

start() { # PROCESSES
  for i in $(seq "$1"); do
    "$build/server/lexavo-server" --db "$db" --listen "127.0.0.1:$((proxy_port + i))" --behind-proxy \
      --threads 300 --db-connections 48 --access-log /dev/null >"$work/server$i.log" 2>&1 &
    pids="$pids $!"
  done
  for i in $(seq "$1"); do
    for t in $(seq 100); do curl -sf "http://127.0.0.1:$((proxy_port + i))/health" >/dev/null && break; sleep 0.1; done
  done
  proxy_config "$1" >"$work/haproxy.cfg"
  haproxy -db -f "$work/haproxy.cfg" >"$work/haproxy.log" 2>&1 &
  proxy_pid=$!
  for t in $(seq 100); do curl -sf "http://127.0.0.1:$proxy_port/health" >/dev/null && break; sleep 0.1; done
}

for n in ${LEXAVO_SCALE_PROCESSES:-1 2 4}; do
  start "$n"
  for run in "leaderboard 0" "push 0"; do
    set -- $run
    echo "-- $n process(es) behind haproxy: $1, as fast as answered"
    LEXAVO_RATE=$2 LEXAVO_CONNECTIONS=256 wrk -t8 -c256 -d"${seconds}s" --latency -s "$here/$1.lua" \
      "http://127.0.0.1:$proxy_port" | grep -E "Requests/sec|Latency  |  50%|  99%|Non-2xx|Socket errors|status"
  done
  stop_all
done

# Wrong passwords for new names each time, with a forged X-Forwarded-For each time: counted under one real address
# they meet the per-address slow-down (429); a guess from another real address (127.0.0.2) is still only wrong
# (401).
echo "== throttles behind the proxy"
start 2
forged_429=0
for i in $(seq 30); do
  status=$(curl -s -o /dev/null -w '%{http_code}' -H "X-Forwarded-For: 10.9.$i.1" -H 'Content-Type: application/json' \
    -d "{\"name\":\"nobody$i\",\"password\":\"wrong-password\"}" "http://127.0.0.1:$proxy_port/v1/sessions")
  [ "$status" = 429 ] && forged_429=$((forged_429 + 1))
done
other=$(curl -s -o /dev/null -w '%{http_code}' --interface 127.0.0.2 -H 'Content-Type: application/json' \
  -d '{"name":"nobody-else","password":"wrong-password"}' "http://127.0.0.1:$proxy_port/v1/sessions")
echo "30 guesses from 127.0.0.1 with forged X-Forwarded-For: $forged_429 slowed down (429); another address: $other"
stop_all
if [ "$forged_429" -gt 0 ] && [ "$other" = 401 ]; then
  echo "ok: the throttles count the real client addresses behind the proxy"
else
  echo "FAILED: the throttles do not count the client addresses behind the proxy" >&2
  exit 1
fi
