#!/usr/bin/env bash
# Builds everything, then runs the simulator with sandbox_plymouth: the interactive console on
# a terminal, the demo scenario otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh"
sim="$root/build/bin/kestrane-sim"
if [ -t 0 ] && [ -t 1 ]; then
  # The console's game folder is kept: the player's command files stay from one run to the next.
  exec "$sim" --build sandbox_plymouth --dir "$root/build/play"
fi
exec bash "$root/tools/demo.sh" "$sim"
