#!/usr/bin/env bash
# Builds everything, then runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The WebAssembly build first: the native build's tests then run the scenarios through it too.
bash "$root/tools/build-wasm.sh"
bash "$root/tools/build.sh"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)"
# The native tests again under ASan and UBSan, then the fuzz targets for a minute each.
bash "$root/tools/test-sanitized.sh"
bash "$root/tools/fuzz.sh"
