#include "sim/console/check_mode.h"

#include <filesystem>
#include <string_view>

#include "sim/scenario/line_source.h"
#include "sim/text/scenario_error.h"
#include "sim/scenario/scenario_runner.h"

namespace sim {

namespace {

// Lines of command files run as `load` runs them, without the player-0 permission check.
constexpr int kCommandFilePlayer = -1;

}  // namespace

bool isScenarioFile(const std::string& fileName) {
    return std::filesystem::path(fileName).extension() == ".kscn";
}

int runCheck(ScenarioRunner& runner, std::istream& in, const std::string& fileName, bool strict,
             std::FILE* out) {
    const bool scenario = isScenarioFile(fileName);
    StreamLineSource lines(in);
    auto print = [&](int number, const std::string& typed, std::string_view what) {
        std::fprintf(out, "%s:%d: %s: %.*s\n", fileName.c_str(), number, typed.c_str(),
                     static_cast<int>(what.size()), what.data());
        std::fflush(out);
    };
    if (!scenario) runner.handle(":init", lines);

    bool refused = false;
    bool warned = false;
    std::string line;
    while (lines.next(line, false)) {
        const int number = lines.lineNumber();
        try {
            if (scenario) {
                runner.handle(line, lines);
            } else {
                runner.typeChat(line, kCommandFilePlayer);
            }
        } catch (const ScenarioError& error) {
            print(number, line, error.what());
            return 1;
        }
        for (const ScenarioRunner::ReportedRefusal& refusal : runner.lastReports()) {
            print(number, line, refusal.report);
            if (!refusal.hint.empty()) print(number, "hint", refusal.hint);
            refused = true;
        }
        for (const std::string& warning : runner.lastWarnings()) {
            print(number, "warning " + warning.substr(0, warning.find(':')),
                  warning.substr(warning.find(':') + 2));
            warned = true;
        }
    }
    return refused || (strict && warned) ? 1 : 0;
}

}  // namespace sim
