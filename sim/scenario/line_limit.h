// The longest line the simulator runs, at the console, in a script and in the page: a longer
// one (a paste gone wrong) is refused before it is echoed or reaches the module, with the same
// report everywhere. The game's chat lines are far shorter; the module itself takes a command
// file's lines of any length.
#pragma once

#include <cstddef>
#include <string>

#include "sim/text/scenario_error.h"

namespace sim {

constexpr std::size_t kLongestLine = 16384;

inline void refuseLongLine(const std::string& line) {
    if (line.size() <= kLongestLine) return;
    throw ScenarioError("a line may have at most " + std::to_string(kLongestLine) +
                        " bytes (characters of plain text): this one has more and was not run");
}

}  // namespace sim
