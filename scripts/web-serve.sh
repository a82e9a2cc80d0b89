#!/usr/bin/env bash
# Serves the built page for trying it locally:
#   scripts/web-serve.sh SITE_DIR [PORT]     (default port 8000)
# Only on the loopback address: a browser treats http://127.0.0.1 as a secure
# origin, so the service worker (offline play) works there without TLS.
set -euo pipefail
site=${1:?usage: web-serve.sh SITE_DIR [PORT]}
port=${2:-8000}
[ -f "$site/index.html" ] || { echo "web-serve: no page in $site (make web first)" >&2; exit 1; }
echo "web-serve: open http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
