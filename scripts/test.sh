#!/bin/sh
# Installs what is missing, builds and runs every test with GCC. `scripts/test.sh --sanitize` does the same with Clang
# under AddressSanitizer and UndefinedBehaviorSanitizer, so each run of CI also proves the tree clean on both compilers.
set -e
cd "$(dirname "$0")/.."
BUILD=build; FLAGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo"
# The browser build and its test belong to the plain pass (see tests/hosts/web).
if [ "$1" = "--sanitize" ]; then sh scripts/deps.sh; else sh scripts/deps.sh --web; fi
if [ "$1" = "--sanitize" ]; then BUILD=build-asan; FLAGS="-DCMAKE_BUILD_TYPE=Debug -DLEXAVO_SANITIZE=ON -DLEXAVO_BENCH=OFF"
  export CC=clang CXX=clang++
fi
cmake -S . -B "$BUILD" -G Ninja $FLAGS
cmake --build "$BUILD" -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1
ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)" --timeout 600
