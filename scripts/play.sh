#!/bin/sh
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to the game.
set -e
cd "$(dirname "$0")/.."
sh scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target lexavo
exec ./build/hosts/desktop/lexavo "$@"
