#!/usr/bin/env bash
# Serves the browser site on 127.0.0.1 for local play:
# tools/web/serve.sh [SITE_DIR] [PORT]   (default build-web/site, 8080)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
site="$(realpath -m "${1:-$root/build-web/site}")"
if [ ! -f "$site/index.html" ]; then
  echo "No site in $site: build it with tools/web/build.sh" >&2
  exit 1
fi
exec node "$root/tools/web/serve.mjs" "$site" "${2:-8080}"
