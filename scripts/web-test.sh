#!/usr/bin/env bash
# The web build's tests (part of `make test`):
#   scripts/web-test.sh BUILD_DIR SITE_DIR
# 1. the game's unit suites compiled to WebAssembly, under node;
# 2. the page in headless chromium through Playwright (web/tests/).
# `make web` has built BUILD_DIR/cmake and SITE_DIR before.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: web-test.sh BUILD_DIR SITE_DIR}
site=$(cd "${2:?usage: web-test.sh BUILD_DIR SITE_DIR}" && pwd)
jobs=${WEB_JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

cmake --build "$build/cmake" -j"$jobs" --target mirthwick_web_unit_tests mirthwick_web_http_probe
echo "web-test: unit suites (WebAssembly under node)"
# Node's own fetch would be used for the .wasm file; the suites read it from disk.
(cd "$build/cmake" && node --no-experimental-fetch mirthwick_web_unit_tests.js --gtest_brief=1)

# Playwright from npm, as the lock file pins it (nothing downloads a browser:
# the tests drive the system's chromium).
if [ ! -d web/node_modules/playwright-core ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
echo "web-test: the page in headless chromium"
(cd web && MIRTHWICK_WEB_SITE="$site" MIRTHWICK_WEB_PROBE="$(cd "$build/cmake" && pwd)" node --test --test-concurrency=1 tests/)
