#!/usr/bin/env bash
# Builds everything, then runs the simulator with sandbox_plymouth: the interactive console on
# a terminal, the demo scenario otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh"
sim="$root/build/bin/kestrane-sim"
if [ -t 0 ] && [ -t 1 ]; then
  # The console's game folder is kept: the player's command files stay from one run to the next.
  # The ready command files are put into it once, as a player puts them into the game's.
  play="$root/build/play"
  mkdir -p "$play/fl_file"
  for ready in "$root"/dist/fl_file/*.txt; do
    [ -e "$play/fl_file/$(basename "$ready")" ] || cp "$ready" "$play/fl_file/"
  done
  exec "$sim" --build sandbox_plymouth --dir "$play"
fi
exec bash "$root/tools/demo.sh" "$sim"
