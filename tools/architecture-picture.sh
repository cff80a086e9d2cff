#!/usr/bin/env bash
# Draws docs/architecture.svg from the source folders in cmake/Floors.cmake (Graphviz: Debian's
# graphviz). Run it after changing the table; the test docs/architecture says when it is due.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v dot >/dev/null || apt-get install -y graphviz
cmake -DROOT="$root" -DOUT="$root/docs/architecture.dot" -P "$root/docs/architecture.cmake"
dot -Tsvg -o "$root/docs/architecture.svg" "$root/docs/architecture.dot"
echo "$root/docs/architecture.svg"
