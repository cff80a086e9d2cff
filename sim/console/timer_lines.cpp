#include "sim/console/timer_lines.h"

#include <cctype>
#include <string_view>

#include "sim/scenario/scenario_syntax.h"

namespace sim {

namespace {

constexpr std::string_view kTimeCallback = "CommandSys_Time_Callback";

// The timer exports and the command whose lines set them up.
struct TimerOwner {
    std::string_view timerExport;
    const char* command;
};
constexpr TimerOwner kOwners[] = {
    {"EventTimeCallback", "evnt"}, {"EventSwarmCallback", "evnt"}, {"Storms", "storm"},
    {"Meteor", "meteor"},          {"Vortex", "vortex"},           {"Quake", "quake"},
};

std::string timeKey(char digit) {
    return std::string("time ") + digit;
}

}  // namespace

void TimerLines::accepted(const std::string& typed, int number) {
    const std::vector<std::string> words = splitWords(typed);
    if (words.empty()) return;
    const std::string& command = words[0];
    if (command == "time") {
        if (words.size() > 1 && words[1].size() == 1 &&
            std::isdigit(static_cast<unsigned char>(words[1][0]))) {
            lines_[timeKey(words[1][0])] = {number, typed};
        }
        return;
    }
    for (const TimerOwner& owner : kOwners) {
        if (command == owner.command) lines_[command] = {number, typed};
    }
}

TimerLines::Line TimerLines::behind(const std::string& timerExport) const {
    std::string key;
    if (timerExport.size() == kTimeCallback.size() + 1 &&
        std::string_view(timerExport).substr(0, kTimeCallback.size()) == kTimeCallback) {
        key = timeKey(timerExport.back());
    }
    for (const TimerOwner& owner : kOwners) {
        if (timerExport == owner.timerExport) key = owner.command;
    }
    const auto found = lines_.find(key);
    return found == lines_.end() ? Line{} : found->second;
}

TimerLines::Line TimerLines::timeEntry(int entry) const {
    return behind(std::string(kTimeCallback) + static_cast<char>('0' + entry));
}

}  // namespace sim
