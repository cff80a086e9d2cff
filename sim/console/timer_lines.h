// Which line of a checked file set up each of the module's timers, so that what a timer does
// later can be told at the line a player wrote: a time entry's spawns at its `time I ...` line,
// the event timer's events at its `evnt` line, a disaster schedule's strikes at the last line of
// that disaster.
#pragma once

#include <map>
#include <string>

namespace sim {

class TimerLines {
public:
    struct Line {
        int number = 0;  // 0: no line of the file set the timer up
        std::string typed;
    };

    // A line the module accepted.
    void accepted(const std::string& typed, int number);
    // The line behind the export a timer called (CommandSys_Time_Callback1, EventTimeCallback,
    // Storms, ...).
    Line behind(const std::string& timerExport) const;
    // The line of time entry `entry`.
    Line timeEntry(int entry) const;

private:
    // By the timer's row in the timeline (timerRow): "time 1", "evnt", "storm", ...
    std::map<std::string, Line> lines_;
};

}  // namespace sim
