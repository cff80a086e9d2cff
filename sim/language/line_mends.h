// The one mend of a refused line, where a slip has exactly one fix: a command name of the wrong
// case or with two letters swapped (`GRP`, `gpr` for `grp`), unit letters of the wrong case or
// swapped (`lp3`, `PL3` for `LP3`), a small `r` for the repeat flag of `time`.
#pragma once

#include <string>

namespace sim {

// The line mended, or empty when no slip has one sure fix.
std::string mendedLine(const std::string& typed);

}  // namespace sim
