#include "sim/console/check_mode.h"

#include <filesystem>
#include <string_view>

#include "sim/console/look_ahead.h"
#include "sim/console/timer_lines.h"
#include "sim/scenario/line_source.h"
#include "sim/scenario/scenario_runner.h"
#include "sim/text/c_string.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

// Lines of command files run as `load` runs them, without the player-0 permission check.
constexpr int kCommandFilePlayer = -1;

// Windows editors may start a UTF-8 file with this mark; load takes it off the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool isScenarioFile(const std::string& fileName) {
    return std::filesystem::path(fileName).extension() == ".kscn";
}

std::vector<std::string> findingLines(const std::string& fileName, const CheckFinding& finding) {
    // The file's own text may hold control bytes, which a terminal would act on.
    const auto place = [&](const FileLine& line) {
        return (line.file.empty() ? fileName : line.file) + ":" + std::to_string(line.number) +
               ": ";
    };
    std::vector<std::string> lines;
    if (finding.path.empty()) {
        lines.push_back(place({"", finding.line, ""}) + showControls(finding.typed) + ": " +
                        showControls(finding.text));
        return lines;
    }
    if (finding.kind != CheckFinding::Kind::hint) {
        for (auto load = finding.path.begin(); load + 1 != finding.path.end(); ++load) {
            lines.push_back(place(*load) + showControls(load->typed));
        }
    }
    lines.push_back(place(finding.path.back()) + showControls(finding.typed) + ": " +
                    showControls(finding.text));
    return lines;
}

std::string findingText(const std::string& fileName, const CheckFinding& finding) {
    std::string text;
    for (const std::string& line : findingLines(fileName, finding)) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

int runCheck(ScenarioRunner& runner, std::istream& in, const std::string& fileName,
             const CheckSettings& settings, const std::function<void(const CheckFinding&)>& found) {
    using Kind = CheckFinding::Kind;
    const bool scenario = isScenarioFile(fileName);
    StreamLineSource lines(in);
    if (!scenario) runner.handle(":init", lines);

    bool refused = false;
    bool warned = false;
    TimerLines timers;
    std::string line;
    while (lines.next(line, false)) {
        const int number = lines.lineNumber();
        try {
            if (scenario) {
                runner.handle(line, lines);
            } else {
                const bool marked = number == 1 && line.compare(0, kByteOrderMark.size(),
                                                                kByteOrderMark) == 0;
                if (marked) line.erase(0, kByteOrderMark.size());
                runner.typeChat(line, kCommandFilePlayer, marked);
            }
        } catch (const ScenarioError& error) {
            found({Kind::wrongScenario, number, line, error.what(), {}});
            return 1;
        }
        for (const ScenarioRunner::ReportedRefusal& refusal : runner.lastReports()) {
            found({Kind::refused, number, line, refusal.report, {}});
            if (!refusal.hint.empty()) found({Kind::hint, number, "hint", refusal.hint, {}});
            refused = true;
        }
        timers.ran(line, number, !runner.lastReports().empty());
        for (const std::string& warning : runner.lastWarnings()) {
            found({Kind::warning, number, "warning " + warning.substr(0, warning.find(':')),
                   warning.substr(warning.find(':') + 2), {}});
            warned = true;
        }
    }
    if (settings.advance > 0) {
        const LookAheadOutcome later = lookAhead(runner, lines, timers, settings, found);
        refused = refused || later.refused;
        warned = warned || later.warned;
    }
    return refused || (settings.strict && warned) ? 1 : 0;
}

}  // namespace sim
