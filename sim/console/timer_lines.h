// Which line of a checked file set up each of the module's timers, so that what a timer does
// later can be told at the line a player wrote: a time entry's spawns at its `time I ...` line,
// the event timer's events at its `evnt` line, a disaster schedule's strikes at the last line of
// that disaster. A timer set up by a file that a `load` line ran is told at that `load` line and
// at the line of the loaded file, down through every `load` between them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sim {

// A line of a command file, as the player wrote it.
struct FileLine {
    std::string file;  // empty: the checked file
    int number = 0;
    std::string typed;
};

// Whether the typed line is a `load`, which takes the whole rest of the line as the file's name.
bool isLoadLine(const std::string& typed);

// Hands `eachLine` every line that the `load` line `typed` (line `number` of the checked file)
// runs, in the order `load` runs them: a `load` line within a file runs the whole of its file
// before the line after it. Each comes with its path: the `load` line itself, each `load` line
// of a loaded file below it, and last the line. Files are read as `load` reads them (see
// readCommandFile); a file that a load already holds open is not entered again. Nothing for
// any other line.
void walkLoad(const std::string& typed, int number,
              const std::function<void(const std::vector<FileLine>&)>& eachLine);

class TimerLines {
public:
    struct Line {
        int number = 0;  // the checked file's line; 0: no line of the file set the timer up
        std::string typed;
        // Empty when the checked file's line set the timer up itself. Otherwise that line was a
        // `load`: the line itself, each `load` line of a loaded file below it, and last the
        // loaded file's line that set the timer up.
        std::vector<FileLine> path;
    };

    // A line the module ran, `refused` when it drew an error report. A `load` line's files are
    // read as `load` reads them; their timer lines are told below it when the whole load ran
    // without a report and wrote no file, and at the `load` line alone otherwise.
    void ran(const std::string& typed, int number, bool refused);
    // The line behind the export a timer called (CommandSys_Time_Callback1, EventTimeCallback,
    // Storms, ...).
    Line behind(const std::string& timerExport) const;
    // The line of time entry `entry`.
    Line timeEntry(int entry) const;

private:
    // By the timer's row in the timeline (timerRow): "time 1", "evnt", "storm", ...
    std::map<std::string, Line> lines_;
};

// What a timer that no line of the file set up is called in place of a typed line: "time entry
// 4", "the evnt timer", ...; never the module's export name.
std::string timerName(const std::string& timerExport);

}  // namespace sim
