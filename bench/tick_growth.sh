#!/usr/bin/env bash
# How the cost of a tick grows with the length of a game (default the event game,
# event_game.kscn): for each tick count (default 1, 2, 4 and 10 million) the ticks' instructions
# (callgrind, less a run of no ticks) and the seconds kestrane-sim takes for them without
# callgrind. Prints a Markdown table; "per tick" is over the ticks since the row before, and
# the last line compares the ticks after the first row with those of the first row.
#   bash bench/tick_growth.sh [BUILD_DIR] [GAME] [TICKS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="${1:-$root/build}/bin"
game="${2:-$root/bench/event_game.kscn}"
counts=(1000000 2000000 4000000 10000000)
[ $# -le 2 ] || counts=("${@:3}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/fl_file"
source "$root/bench/sim_runs.sh"

none=$(instructions "$game" 0)
for ticks in "${counts[@]}"; do
  echo "$ticks $(instructions "$game" "$ticks") $(seconds "$game" "$ticks")"
done | awk -v none="$none" '
  BEGIN {
    print "| ticks | instructions | per tick | elapsed s | user s |"
    print "|---:|---:|---:|---:|---:|"
    before = none
  }
  {
    perTick = ($2 - before) / ($1 - ticksBefore)
    printf "| %d | %.0f | %.0f | %s | %s |\n", $1, $2 - none, perTick, $3, $4
    if (NR == 1) { first = perTick; firstTicks = $1; firstAll = $2 }
    ticksBefore = $1; before = $2
  }
  END {
    if (NR > 1) {
      later = (before - firstAll) / (ticksBefore - firstTicks)
      printf "\nticks %d to %d: %.0f instructions per tick, %.2f times those of the first %d\n",
        firstTicks, ticksBefore, later, later / first, firstTicks
    }
  }'
