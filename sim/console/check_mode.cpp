#include "sim/console/check_mode.h"

#include <filesystem>
#include <string_view>

#include "sim/game/host_session.h"
#include "sim/scenario/line_source.h"
#include "sim/text/scenario_error.h"
#include "sim/scenario/scenario_runner.h"

namespace sim {

namespace {

// The module's error reports begin with their category; news and replies carry none.
constexpr std::string_view kReportCategories[] = {
    "Format error: ", "Logic error: ", "Internal error: ", "Filesystem error: ", "Out of memory: "};

bool isErrorReport(std::string_view text) {
    for (std::string_view category : kReportCategories) {
        if (text.substr(0, category.size()) == category) return true;
    }
    return false;
}

// Lines of command files run as `load` runs them, without the player-0 permission check.
constexpr int kCommandFilePlayer = -1;

}  // namespace

bool isScenarioFile(const std::string& fileName) {
    return std::filesystem::path(fileName).extension() == ".kscn";
}

int runCheck(ScenarioRunner& runner, HostSession& host, std::istream& in,
             const std::string& fileName, std::FILE* out) {
    const bool scenario = isScenarioFile(fileName);
    StreamLineSource lines(in);
    auto print = [&](int number, const std::string& typed, std::string_view what) {
        std::fprintf(out, "%s:%d: %s: %.*s\n", fileName.c_str(), number, typed.c_str(),
                     static_cast<int>(what.size()), what.data());
        std::fflush(out);
    };
    if (!scenario) runner.handle(":init", lines);

    bool refused = false;
    std::string line;
    while (lines.next(line, false)) {
        const int number = lines.lineNumber();
        const std::size_t logged = host.messages.size();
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
        for (std::size_t i = logged; i < host.messages.size(); ++i) {
            if (!isErrorReport(host.messages[i].text)) continue;
            print(number, line, host.messages[i].text);
            refused = true;
        }
    }
    return refused ? 1 : 0;
}

}  // namespace sim
