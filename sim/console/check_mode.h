// Check mode: a scenario or a command file run on a new game without its trace, each line that
// drew an error report from the module printed as "FILE:LINE: TYPED TEXT: REPORT", so that a
// modder can check command files in a script.
#pragma once

#include <cstdio>
#include <istream>
#include <string>

namespace sim {

class ScenarioRunner;

// A scenario is FILE.kscn; any other file is a command file, each of its lines typed as chat
// (an empty line too, as `load` runs it) after the host starts a new game.
bool isScenarioFile(const std::string& fileName);

// Runs the lines of `in` through `runner` (attached already) and prints to `out` what was
// refused, each report with its hint, and the warnings of accepted lines. Answers the exit
// status: 1 when a line drew an error report or the scenario itself was wrong (printed the same
// way, and nothing more is run), or with `strict` a warning; 0 otherwise.
int runCheck(ScenarioRunner& runner, std::istream& in, const std::string& fileName, bool strict,
             std::FILE* out);

}  // namespace sim
