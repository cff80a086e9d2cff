// What the fuzz targets share: one untraced game against the module in a folder of its own,
// started afresh for every input, and the reading of an input as lines of play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/game_session.h"

namespace fuzzing {

// The game, made on first use: the module beside the fuzz target, the command folder
// `fl_file` in a fresh temporary folder that becomes the current one.
testing_support::GameSession& game();

// A new game: the module loaded afresh, the command folder emptied, InitProc called.
void newGame();

// The input's lines (split at line feeds), at most `kMaxLines` of them.
constexpr std::size_t kMaxLines = 200;
std::vector<std::string> splitLines(std::string_view input);

// Plays the lines: a line starting with ':' is one of the directives that a player's session
// can meet (`:advance`, `:chat`, `:fire`, `:kill`, `:rand`, `:fail`, `:save`, `:load`,
// `:call`, `:unit`, `:unload`); any other line is chat typed by player 0. A tick follows every
// line and `kTicksAtEnd` ticks end the play, so that timers set by the lines fire. Ticks are
// bounded per input. A directive the simulator refuses is skipped; an exception that leaves
// the module ends the fuzz run as a finding.
constexpr int kTicksAtEnd = 300;
void play(const std::vector<std::string>& lines);

// Writes `text` into the command folder as fl_file/NAME.txt.
void writeCommandFile(const std::string& name, std::string_view text);

}  // namespace fuzzing
