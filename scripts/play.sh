#!/bin/sh
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to the game.
# `scripts/play.sh --web` builds the browser game instead and serves it with lexavo-server on 127.0.0.1 (port
# $LEXAVO_WEB_PORT, default 8080; accounts in $XDG_DATA_HOME/lexavo-web/cloud.db) and prints the address.
set -e
cd "$(dirname "$0")/.."
if [ "$1" = "--web" ]; then
  sh scripts/deps.sh --web
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(nproc)" --target lexavo-server
  WEB=$(sh scripts/web/build.sh build/web | tail -n 1)
  DATA=${XDG_DATA_HOME:-$HOME/.local/share}/lexavo-web
  mkdir -p "$DATA"
  PORT=${LEXAVO_WEB_PORT:-8080}
  echo "Lexavo in the browser: http://127.0.0.1:$PORT/index.html (Ctrl+C stops the server)"
  exec ./build/server/lexavo-server --listen "127.0.0.1:$PORT" --static "$WEB" --db "sqlite:$DATA/cloud.db"
fi
sh scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target lexavo
exec ./build/hosts/desktop/lexavo "$@"
