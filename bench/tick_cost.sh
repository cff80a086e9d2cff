#!/usr/bin/env bash
# Instructions per tick of a game (default the long game, long_game.kscn) in kestrane-sim:
# callgrind counts a run of TICKS ticks (default 1,000,000) and a run of none; the difference is
# the ticks' own.
#   bash bench/tick_cost.sh [BUILD_DIR] [TICKS] [GAME]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="${1:-$root/build}/bin"
ticks="${2:-1000000}"
game="${3:-$root/bench/long_game.kscn}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/fl_file"
source "$root/bench/sim_runs.sh"

none=$(instructions "$game" 0)
all=$(instructions "$game" "$ticks")
awk -v all="$all" -v none="$none" -v ticks="$ticks" 'BEGIN {
  printf "%d ticks: %.0f instructions, %.0f per tick\n", ticks, all - none, (all - none) / ticks
}'
