// What the fuzz targets share: one untraced game against the module in a folder of its own,
// started afresh for every input, and the reading of an input as lines of play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/game_session.h"

namespace fuzzing {

// The game of one input, started when the input starts: the module beside the fuzz target,
// loaded once and put back into its state right after that load, an empty command folder,
// InitProc called. The
// game plays in a temporary folder of its own, the current one until the input ends, so that
// libFuzzer's own files stay where it was started.
class InputGame {
public:
    InputGame();
    ~InputGame();
    InputGame(const InputGame&) = delete;
    InputGame& operator=(const InputGame&) = delete;

    testing_support::GameSession& session();

private:
    std::filesystem::path previous_;
};

// The input's lines (split at line feeds), at most `kMaxLines` of them.
constexpr std::size_t kMaxLines = 200;
std::vector<std::string> splitLines(std::string_view input);

// Plays the lines: a line starting with ':' is one of the directives that a game can meet
// (`:advance`, `:chat`, `:fire`, `:kill`, `:rand`, `:fail`, `:call`, `:unit`; not those that
// load the library again); any other line is chat typed by player 0. `kTicksAtEnd` ticks
// end the play, so that timers set by the lines fire; the ticks of `:advance` lines are
// bounded per input. A directive the simulator refuses is skipped; an exception that leaves
// the module ends the fuzz run as a finding.
constexpr int kTicksAtEnd = 200;
void play(const std::vector<std::string>& lines);

// Writes `text` into the game's command folder as fl_file/NAME.txt.
void writeCommandFile(const std::string& name, std::string_view text);

// Makes what `layout` asks for in the command folder, besides plain files: one entry a line,
//   link NAME K   fl_file/NAME.txt a link to target K: 0 a.txt, 1 b.txt, 2 c.txt, 3 a.txt of
//                 the folder above (../a.txt from sub/), 4 ../outside.txt (a file outside the
//                 command folder), 5 /dev/zero, 6 /dev/null, 7 /dev/full, 8 nowhere.txt (a
//                 link that leads nowhere), 9 the folder sub
//   fifo NAME     fl_file/NAME.txt a FIFO with no writer
//   dir NAME      fl_file/NAME.txt a folder
//   sub NAME      fl_file/NAME a folder, to hold further entries (NAME\x)
// NAME holds letters, digits, '_' and '\\' (a folder step) only, at most 16 of them; other
// lines, existing names and entries past the eighth are skipped. Natively only. The targets
// are fixed, so that an input can never make the module write anywhere but in its folder.
void makeFolderEntries(std::string_view layout);

}  // namespace fuzzing
