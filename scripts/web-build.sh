#!/usr/bin/env bash
# Builds the WebAssembly game and its page:
#   scripts/web-build.sh BUILD_DIR SITE_DIR
# The libraries come from scripts/web-libs.sh (built once, then cached); the
# game is configured with Emscripten's CMake wrapper in BUILD_DIR/cmake and
# the page written to SITE_DIR. MIRTHWICK_WERROR=ON makes warnings errors.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: web-build.sh BUILD_DIR SITE_DIR}
site=${2:?usage: web-build.sh BUILD_DIR SITE_DIR}
jobs=${WEB_JOBS:-$(nproc)}
# Debian's node does not search Debian's module folder, where Emscripten's
# JavaScript tools find their modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

prefix=$(WEB_JOBS=$jobs scripts/web-libs.sh "$build" | tail -n 1)
mkdir -p "$site"
emcmake cmake -S . -B "$build/cmake" -DCMAKE_BUILD_TYPE=Release -DMIRTHWICK_WERROR="${MIRTHWICK_WERROR:-OFF}" \
  -DMIRTHWICK_WEB_LIBS="$prefix" -DMIRTHWICK_WEB_SITE="$(cd "$site" && pwd)" > "$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; exit 1; }
cmake --build "$build/cmake" -j"$jobs"
echo "web: the page is in $site (make web-serve serves it on http://127.0.0.1:8000)"
