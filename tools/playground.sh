#!/usr/bin/env bash
# Builds the playground page (tools/build-wasm.sh) and serves dist/playground on 127.0.0.1 until
# stopped (Ctrl-C); the page's address is printed on a line of its own. Takes the port (8023
# by default). The page is static files only: any static web host serves it the same way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8023}
bash "$root/tools/build-wasm.sh" >&2
echo "the playground is at:" >&2
echo "http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/dist/playground" \
  >/dev/null 2>&1
