#!/usr/bin/env bash
# Installs what the native build and its tests need, when it is missing (Debian, as root).
set -euo pipefail

# lld: the native programs link with it, several times faster than with ld.
# valgrind: callgrind measures the benchmarks, and its headers mark what it measures.
# cmark-gfm and zip: the release package renders the guide to HTML and packs the ZIP;
# libimage-exiftool-perl: its test reads the binaries' version resources back.
# emscripten and nodejs: the WebAssembly build and node to run it (tools/build-wasm.sh), with
# binaryen's wasm-opt, which also makes the page's engines smaller;
# chromium and node-ws: the playground page's test, a headless browser driven through the
# DevTools protocol.
# nlohmann-json3-dev: the JSON of the language server (--lsp), header-only, so the Windows
# build reads the same headers; neovim: its built-in language client drives the server's test.
packages=(cmake make g++ lld libgtest-dev libgmock-dev libbenchmark-dev libreadline-dev
  libcairo2-dev fonts-dejavu-core valgrind clang libclang-rt-14-dev cmark-gfm zip
  libimage-exiftool-perl emscripten
  binaryen nodejs chromium node-ws nlohmann-json3-dev neovim)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

here=$(dirname "$0")
# axe-core, which the playground page's accessibility test loads into the page, from the
# lockfile beside that test (npm comes with node where Debian's nodejs leaves it out).
page_tests="$here/../tests/playground"
if [ ! -d "$page_tests/node_modules/axe-core" ] ||
    [ "$page_tests/package-lock.json" -nt "$page_tests/node_modules/axe-core" ]; then
  if ! command -v npm >/dev/null; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends npm
  fi
  npm ci --prefix "$page_tests" --no-audit --no-fund
  touch "$page_tests/node_modules/axe-core"
fi

if [ -f "$here/install-windows-deps.sh" ]; then
  bash "$here/install-windows-deps.sh"
fi
