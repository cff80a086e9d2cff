#!/usr/bin/env bash
# Plays examples/demo.kscn in a fresh game folder, so that it shows the same trace every time
# (the demo saves a command file, and a save appends to what the folder already holds).
# Takes the simulator to run; by default the one in build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sim=${1:-$root/build/bin/kestrane-sim}
game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
"$sim" --build sandbox_plymouth --dir "$game" --script "$root/examples/demo.kscn"
