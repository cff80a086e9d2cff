# Runs of kestrane-sim on a game with ":advance TICKS" added, its trace discarded. Sourced by the
# tick benchmarks, which set $bin (the build's bin/) and $work (a scratch folder holding fl_file/).

# The game's lines, then the advance.
write_game() {
  { cat "$1"; echo ":advance $2"; } >"$work/game.kscn"
}

# instructions GAME TICKS: the instructions callgrind counts in the whole run.
instructions() {
  write_game "$1" "$2"
  valgrind --tool=callgrind --callgrind-out-file="$work/ticks.out" \
    "$bin/kestrane-sim" --script "$work/game.kscn" --dir "$work" >/dev/null 2>"$work/valgrind"
  awk '/^totals: / { print $2 }' "$work/ticks.out"
}

# seconds GAME TICKS: the run's elapsed and user CPU seconds, without callgrind.
seconds() {
  write_game "$1" "$2"
  /usr/bin/time -f '%e %U' -o "$work/time" \
    "$bin/kestrane-sim" --script "$work/game.kscn" --dir "$work" >/dev/null
  cat "$work/time"
}
