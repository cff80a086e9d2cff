// Check mode: a scenario or a command file run on a new game without its trace, each line that
// drew an error report from the module printed as "FILE:LINE: TYPED TEXT: REPORT", so that a
// modder can check command files in a script.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "sim/console/timer_lines.h"

namespace sim {

class ScenarioRunner;

// A scenario is FILE.kscn; any other file is a command file, each of its lines typed as chat
// (an empty line too, as `load` runs it) after the host starts a new game.
bool isScenarioFile(const std::string& fileName);

// One thing a check found at a line of the file.
struct CheckFinding {
    enum class Kind { refused, hint, warning, wrongScenario };
    Kind kind;
    int line;
    std::string typed;  // what the text is about: the typed line, "hint" or "warning CODE"
    std::string text;   // the report, the hint or the warning
    // Empty for a finding of the checked file's own line. For one of a line that a `load` ran:
    // the checked file's `load` line, each `load` line down from it, and last the loaded file's
    // line the finding is about.
    std::vector<FileLine> path;
};

// The finding as check mode prints it: "FILE:LINE: TYPED: TEXT". A finding of a loaded file's
// line is printed at that line, below a line "FILE:LINE: load NAME" for each `load` that led
// there (a hint follows its refusal, so it stands at the loaded file's line alone).
std::vector<std::string> findingLines(const std::string& fileName, const CheckFinding& finding);
// The same lines, a line feed between two.
std::string findingText(const std::string& fileName, const CheckFinding& finding);

struct CheckSettings {
    bool strict = false;    // a warning fails the check too
    long long advance = 0;  // the ticks played on after the file, looking ahead
    // The host keeps every message of the look-ahead, for a timeline chart drawn after the check;
    // otherwise only counts are kept of what is not printed, whatever `advance` is.
    bool keepMessages = false;
};

// Runs the lines of `in` through `runner` (attached already) and hands `found` what was
// refused, each report with its hint, and the warnings of accepted lines, in the order they
// came. With a look-ahead it then plays `advance` ticks more and hands over what the timers
// refused meanwhile, each at the line that set its timer up, with the game time in its text
// ("at time T: REPORT"; a timer's same report is handed over its first few times, and at the
// end once more as "and N more times, the last at time T: REPORT"), and warnings of time
// entries that will spawn nothing sound. Answers the exit status: 1 when a line or a timer drew
// an error report or the scenario itself was wrong (then nothing more is run), or with `strict`
// a warning; 0 otherwise.
int runCheck(ScenarioRunner& runner, std::istream& in, const std::string& fileName,
             const CheckSettings& settings, const std::function<void(const CheckFinding&)>& found);

}  // namespace sim
