// Warnings: lines the module accepts that are almost surely mistakes (a trailing blank in a file
// name, a position off the map, a delay that will be raised, ...). They read only the line and
// the console state before it. One table gives each code its check and the guide's paragraph.
#pragma once

#include <string>
#include <vector>

#include "sim/scenario/line_context.h"

namespace sim {

struct CheckWarning {
    const char* code;     // "off-map"
    const char* summary;  // what it catches, for the guide
    const char* example;  // a line that draws it (in a new game)
    const char* fix;      // what to type instead, for the guide
    // The warning's text for a line the module accepted; empty when the line is fine.
    std::string (*check)(const LineContext&);
    // The example is the first line of a file that starts with a byte-order mark.
    bool exampleAfterByteOrderMark = false;
    // Scenario lines that make the example's case in a new game, as a refusal's setup does.
    const char* setup = "";
};

// The save region of a new game after `setup` (scenario lines), as the guide's examples meet it.
using RegionAfter = std::vector<unsigned char> (*)(const char* setup);

const std::vector<CheckWarning>& checkWarnings();

// "CODE: TEXT" for each warning an accepted line draws.
std::vector<std::string> warningsFor(const LineContext& context);

// The guide's section on warnings, in Markdown; `regionAfter` makes the state of examples that
// have a setup.
std::string warningsReference(RegionAfter regionAfter);

}  // namespace sim
