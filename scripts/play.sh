#!/bin/sh
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to the game.
# `scripts/play.sh --web` builds the browser game instead and serves it with lexavo-server on 127.0.0.1:8080
# ($LEXAVO_WEB_LISTEN, e.g. 0.0.0.0:8080 for phones on the same network; or just the port in $LEXAVO_WEB_PORT;
# accounts in $XDG_DATA_HOME/lexavo-web/cloud.db) and prints the address once the server listens.
set -e
cd "$(dirname "$0")/.."
if [ "$1" = "--web" ]; then
  sh scripts/deps.sh --web
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(nproc)" --target lexavo-server
  WEB=$(sh scripts/web/build.sh build/web | tail -n 1)
  DATA=${XDG_DATA_HOME:-$HOME/.local/share}/lexavo-web
  mkdir -p "$DATA"
  LISTEN=${LEXAVO_WEB_LISTEN:-127.0.0.1:${LEXAVO_WEB_PORT:-8080}}
  HOST=${LISTEN%:*}
  PORT=${LISTEN##*:}
  # The address is printed only once the server has the port: a taken one stops here with what to do.
  LOG=$(mktemp)
  trap 'rm -f "$LOG"' EXIT
  ./build/server/lexavo-server --listen "$LISTEN" --static "$WEB" --db "sqlite:$DATA/cloud.db" >"$LOG" 2>&1 &
  SERVER=$!
  trap 'kill $SERVER ${FOLLOW:-} 2>/dev/null; rm -f "$LOG"' EXIT INT TERM
  while ! grep -q "listening on" "$LOG"; do
    if ! kill -0 $SERVER 2>/dev/null; then
      cat "$LOG" >&2
      echo "play.sh: cannot serve on $LISTEN: the port is taken (or the address is not this machine's)." >&2
      echo "  Stop what uses it, or choose another: LEXAVO_WEB_LISTEN=127.0.0.1:8081 scripts/play.sh --web" >&2
      exit 1
    fi
    sleep 0.1
  done
  SHOWN=$HOST
  [ "$HOST" = "0.0.0.0" ] && SHOWN=127.0.0.1
  echo "Lexavo in the browser: http://$SHOWN:$PORT/ (Ctrl+C stops the server)"
  if [ "$HOST" = "0.0.0.0" ]; then
    for ADDRESS in $(hostname -I 2>/dev/null); do
      case $ADDRESS in *:*) ;; *) echo "  on a phone of the same network: http://$ADDRESS:$PORT/" ;; esac
    done
  fi
  tail -n +2 -f "$LOG" &
  FOLLOW=$!
  wait $SERVER
  exit $?
fi
sh scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target lexavo
exec ./build/hosts/desktop/lexavo "$@"
