/*
 * Builds the timeline from three sources: the log's spawn records, the world's strikes, and the
 * messages sent since the current game began. Each item becomes a mark filed under a row named by
 * timerRow or by the strike kind. Rows collect in a map, their marks are stably sorted by time,
 * and the rows are then ordered by kRowOrder. Messages add marks only for refusals and event-timer
 * news.
 */
#include "sim/game/timeline.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "sim/game/host_session.h"
#include "sim/text/error_report.h"

namespace sim {

namespace {

constexpr std::string_view kTimeCallback = "CommandSys_Time_Callback";

// The rows in their order; a time entry's row sorts by its digit.
const char* const kRowOrder[] = {"time", "evnt", "storm", "vortex", "quake", "meteor", "chat"};

const char* strikeRow(StrikeKind kind) {
    switch (kind) {
    case StrikeKind::storm: return "storm";
    case StrikeKind::vortex: return "vortex";
    case StrikeKind::quake: return "quake";
    case StrikeKind::meteor: return "meteor";
    }
    return "meteor";
}

std::size_t rank(const std::string& row) {
    // Only the first word counts, so every "time N" row ranks as "time". A name not in the list
    // ranks at the list's size and sorts after all known rows.
    const std::string first = row.substr(0, row.find(' '));
    const auto* found = std::find_if(std::begin(kRowOrder), std::end(kRowOrder),
                                     [&](const char* name) { return first == name; });
    return static_cast<std::size_t>(found - std::begin(kRowOrder));
}

}  // namespace

std::string timerRow(const std::string& moduleEntry) {
    struct Export {
        const char* name;
        const char* row;
    };
    static constexpr Export kExports[] = {
        {"EventTimeCallback", "evnt"}, {"EventSwarmCallback", "evnt"}, {"Storms", "storm"},
        {"Meteor", "meteor"},          {"Vortex", "vortex"},           {"Quake", "quake"},
    };
    // Matches the time callback name followed by exactly one character, which becomes the row's
    // suffix: "CommandSys_Time_Callback3" gives "time 3".
    if (moduleEntry.size() == kTimeCallback.size() + 1 &&
        std::string_view(moduleEntry).substr(0, kTimeCallback.size()) == kTimeCallback) {
        return std::string("time ") + moduleEntry.back();
    }
    for (const Export& entry : kExports) {
        if (moduleEntry == entry.name) return entry.row;
    }
    // Unlisted exports, "chat" among them, are their own row name.
    return moduleEntry;
}

Timeline gatherTimeline(const HostSession& host) {
    std::map<std::string, std::vector<TimelineMark>> rows;
    for (const SpawnRecord& spawn : host.log.spawns()) {
        TimelineMark mark;
        mark.kind = TimelineMark::Kind::spawn;
        mark.time = spawn.time;
        mark.units = spawn.units;
        mark.group = spawn.group;
        mark.x = spawn.x;
        mark.y = spawn.y;
        rows[timerRow(spawn.source)].push_back(mark);
    }
    for (const Strike& strike : host.world.strikes) {
        TimelineMark mark;
        mark.kind = TimelineMark::Kind::strike;
        mark.time = strike.time;
        mark.x = strike.x1;
        mark.y = strike.y1;
        // The path flag is set only for storms and vortices; quakes and meteors are marked at
        // (x,y) alone.
        mark.path = strike.kind == StrikeKind::storm || strike.kind == StrikeKind::vortex;
        mark.x2 = strike.x2;
        mark.y2 = strike.y2;
        rows[strikeRow(strike.kind)].push_back(mark);
    }
    // Starts at the log's first message of this game, so messages from earlier games are left out.
    for (std::size_t i = host.log.firstMessage(); i < host.messages.size(); ++i) {
        const LoggedMessage& message = host.messages[i];
        // What typed lines drew is the check's and the console's to tell.
        if (message.source == "chat" || message.source.empty()) continue;
        const std::string row = timerRow(message.source);
        TimelineMark mark;
        mark.time = message.time;
        mark.text = message.text;
        // An error report is a refusal in any row. Any other message counts only in the evnt row.
        if (isErrorReport(message.text)) {
            mark.kind = TimelineMark::Kind::refusal;
        } else if (row == "evnt") {
            mark.kind = TimelineMark::Kind::event;
        } else {
            continue;  // news of a spawn or strike that has its own mark
        }
        rows[row].push_back(mark);
    }

    Timeline timeline;
    for (auto& [name, marks] : rows) {
        // Stable, so marks at the same time keep the order they were gathered in: spawns, then
        // strikes, then messages.
        std::stable_sort(marks.begin(), marks.end(),
                         [](const TimelineMark& a, const TimelineMark& b) { return a.time < b.time; });
        timeline.rows.push_back({name, std::move(marks)});
    }
    // Stable, so rows of equal rank, such as the time rows, keep the map's alphabetical order.
    std::stable_sort(timeline.rows.begin(), timeline.rows.end(),
                     [](const TimelineRow& a, const TimelineRow& b) {
                         return rank(a.name) < rank(b.name);
                     });
    timeline.groupsAlive = host.log.groupsAlive();
    timeline.now = host.world.time;
    return timeline;
}

}  // namespace sim
