#!/usr/bin/env bash
# Instructions per tick of the long game (long_game.kscn) in kestrane-sim: callgrind counts a run
# of TICKS ticks (default 1,000,000) and a run of none; the difference is the ticks' own.
#   bash bench/tick_cost.sh [BUILD_DIR] [TICKS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="${1:-$root/build}/bin"
ticks="${2:-1000000}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/fl_file"

instructions() {
  { cat "$root/bench/long_game.kscn"; echo ":advance $1"; } >"$work/game.kscn"
  valgrind --tool=callgrind --callgrind-out-file="$work/ticks.out" \
    "$bin/kestrane-sim" --script "$work/game.kscn" --dir "$work" >/dev/null 2>"$work/valgrind"
  awk '/^totals: / { print $2 }' "$work/ticks.out"
}

none=$(instructions 0)
all=$(instructions "$ticks")
awk -v all="$all" -v none="$none" -v ticks="$ticks" 'BEGIN {
  printf "%d ticks: %.0f instructions, %.0f per tick\n", ticks, all - none, (all - none) / ticks
}'
