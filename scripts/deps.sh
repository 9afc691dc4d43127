#!/bin/sh
# Installs the Debian 12 packages that building, running and testing Lexavo need, when any is missing.
# `--web` adds those of the browser build and its test: emscripten, the tools that unpack and build Debian's source
# packages of its libraries (scripts/web/build-deps.sh), and Chromium with the DevTools client the test speaks.
set -e
PKGS="build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
 libsdl2-dev libx11-dev libsdl2-mixer-dev libsdl2-image-dev libfreetype-dev libharfbuzz-dev libharfbuzz-bin
 libcurl4-openssl-dev libsqlite3-dev rapidjson-dev libicu-dev libespeak-ng-dev espeak-ng-data openjdk-17-jdk-headless
 python3 xvfb xauth
 libcpp-httplib-dev libboost-dev libpq-dev libsodium-dev postgresql wrk haproxy desktop-file-utils appstream"
[ "${1:-}" = "--web" ] && PKGS="$PKGS emscripten dpkg-dev tcl brotli chromium python3-websocket"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
