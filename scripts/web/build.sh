#!/bin/sh
# Builds the browser game with Debian's emscripten: the libraries once (cached outside the tree, see build-deps.sh),
# then the engine, the game and the browser host. `scripts/web/build.sh [BUILD_DIR]` (default build-web); the
# static folder to serve is BUILD_DIR/hosts/web, printed on the last line. `LEXAVO_WEB_JOBS` sets the parallelism.
set -eu
cd "$(dirname "$0")/../.."
BUILD=${1:-build-web}
export NODE_PATH=/usr/share/nodejs
PREFIX=$(sh scripts/web/build-deps.sh | tail -n 1)
emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLEXAVO_WEB_PREFIX="$PREFIX" >&2
cmake --build "$BUILD" -j"${LEXAVO_WEB_JOBS:-8}" >&2
(cd "$BUILD/hosts/web" && pwd)
