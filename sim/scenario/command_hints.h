// Hints: after a refused line, the likely cause and the fix in one line, chosen by the command,
// the report and the state the line met. One table serves the console, `--check`, `--explain`
// and the player's guide, whose hint section it renders.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/scenario/line_context.h"
#include "sim/text/error_report.h"

namespace sim {

struct Hint {
    const char* command;  // the chat command it follows; "" for any line
    const char* report;   // the module's report, whole
    const char* when;     // the state in a few words, for the guide; "" for always
    bool (*applies)(const LineContext&);  // null for always
    // The hint; {COMMAND} (the typed command), {CLOSE} (the command name closest to the typed
    // one), {SLOT} (the first argument), {HELD} (the vehicles definition SLOT held), {NAMES}
    // (the names the command acts on) and {COUNT} (how many chat commands there are) are
    // filled in.
    const char* text;
};

// The table, most particular rows first: the first row that fits a report gives its hint. The
// row without a report stands for the typed command's own hints, from its row of the table of
// chat commands (command_help.h), whose `command` is left empty.
const std::vector<Hint>& hints();

// The typed line ends with a blank or a tab.
inline bool typedEndsWithBlank(const LineContext& c) {
    return !c.typed.empty() && (c.typed.back() == ' ' || c.typed.back() == '\t');
}

// The hint for a report the line drew; empty when no row fits.
std::string hintFor(const LineContext& context, const std::string& report);

// The guide's section on hints, in Markdown.
std::string hintsReference();

// The one of `names` closest to `typed` (a slip of a letter or two, two letters swapped, or
// of case); empty when none is close.
std::string closestName(const std::string& typed, const std::vector<std::string>& names);

// The chat command names closest to `typed` (a slip of a letter or two, or of case); empty
// when none is close.
std::string closestCommand(const std::string& typed);

}  // namespace sim
