#!/usr/bin/env bash
# Each typed command's instructions and allocations beside the floor, from one run of
# command_cost under callgrind; prints a Markdown table.
#   bash bench/command_cost.sh [BUILD_DIR]   (default build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="${1:-$root/build}/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/cost.%p" \
  "$bin/command_cost" >"$work/allocations" 2>"$work/valgrind"

# Each dump names its case ("command:NAME" or "floor:NAME") and holds its instruction total.
for dump in "$work"/cost.*.*; do
  awk '/^desc: Trigger: Client Request: / { sub(/^desc: Trigger: Client Request: /, ""); name = $0 }
       /^totals: / { print name "|" $2 }' "$dump"
done >"$work/instructions"

awk -F'|' '
  NR == FNR { split($1, part, ":"); cost[part[1], substr($1, length(part[1]) + 2)] = $2; next }
  FNR == 1 {
    print "| command | line | instructions | floor | ratio | allocations | bytes |"
    print "|---|---|---:|---:|---:|---:|---:|"
    next
  }
  {
    n = $3
    command = cost["command", $1] / n
    floor = cost["floor", $1] / n
    printf "| %s | `%s` | %.0f | %.0f | %.1f | %s | %s |\n", $1, $2, command, floor,
      command / floor, $4, $5
  }' "$work/instructions" "$work/allocations"
