#!/bin/sh
# Installs what is missing, builds and runs every test. `scripts/test.sh --sanitize` does the same under ASan+UBSan.
set -e
cd "$(dirname "$0")/.."
sh scripts/deps.sh
BUILD=build; FLAGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo"
if [ "$1" = "--sanitize" ]; then BUILD=build-asan; FLAGS="-DCMAKE_BUILD_TYPE=Debug -DLEXAVO_SANITIZE=ON -DLEXAVO_BENCH=OFF"; fi
cmake -S . -B "$BUILD" -G Ninja $FLAGS
cmake --build "$BUILD" -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" --timeout 600
