#include "sim/console/timer_lines.h"

#include <algorithm>
#include <cctype>

#include "sim/game/timeline.h"
#include "sim/scenario/scenario_syntax.h"

namespace sim {

namespace {

// The commands whose lines set a timer up, besides `time I ...`.
constexpr const char* kTimerCommands[] = {"evnt", "storm", "meteor", "vortex", "quake"};

}  // namespace

void TimerLines::accepted(const std::string& typed, int number) {
    const std::vector<std::string> words = splitWords(typed);
    if (words.empty()) return;
    const std::string& command = words[0];
    if (command == "time" && words.size() > 1 && words[1].size() == 1 &&
        std::isdigit(static_cast<unsigned char>(words[1][0]))) {
        lines_["time " + words[1]] = {number, typed};
    } else if (std::find(std::begin(kTimerCommands), std::end(kTimerCommands), command) !=
               std::end(kTimerCommands)) {
        lines_[command] = {number, typed};
    }
}

TimerLines::Line TimerLines::behind(const std::string& timerExport) const {
    const auto found = lines_.find(timerRow(timerExport));
    return found == lines_.end() ? Line{} : found->second;
}

TimerLines::Line TimerLines::timeEntry(int entry) const {
    const auto found = lines_.find("time " + std::to_string(entry));
    return found == lines_.end() ? Line{} : found->second;
}

}  // namespace sim
