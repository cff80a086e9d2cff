// The timeline of the game so far, gathered from what the host keeps: a row per time entry that
// did something, the event timer, each disaster kind, and the chat; in each row its marks in
// time order; and the count of fight groups alive over time. The `:show timeline` text and the
// timeline chart both read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/game/game_log.h"

namespace sim {

class HostSession;

struct TimelineMark {
    enum class Kind { spawn, strike, event, refusal };
    Kind kind = Kind::spawn;
    std::int64_t time = 0;
    int units = 0;  // a spawn's units
    int group = 0;  // a spawn's fight group
    int x = 0;      // the game's tile of a spawn or a strike
    int y = 0;
    bool path = false;  // a storm or vortex, which runs to (x2,y2)
    int x2 = 0;
    int y2 = 0;
    std::string text;  // an event's news, a refusal's report
};

struct TimelineRow {
    std::string name;  // "time 1", "evnt", "storm", "vortex", "quake", "meteor", "chat"
    std::vector<TimelineMark> marks;
};

struct Timeline {
    std::vector<TimelineRow> rows;  // only rows with marks, in the order named above
    std::vector<GroupsAlive> groupsAlive;
    std::int64_t now = 0;  // the game time it was gathered at
};

Timeline gatherTimeline(const HostSession& host);

// The row of what the module ran for: "time 1" for time entry 1's callback, "evnt" for the
// event timer's, the disaster for a schedule's ("Storms" -> "storm"), "chat" for a typed line;
// any other export keeps its own name. Each is also the command that sets that timer up.
std::string timerRow(const std::string& moduleEntry);

}  // namespace sim
