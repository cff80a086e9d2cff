#!/usr/bin/env bash
# Builds the WebAssembly build into build/wasm (emscripten, installed when missing): for each
# deliverable the simulator with the module linked in, bin/NAME.js and bin/NAME.wasm.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
# Emscripten's optimizer finds its JavaScript libraries (acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S "$root" -B "$root/build/wasm" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/wasm" -j "$(nproc)"
