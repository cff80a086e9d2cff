#include "sim/views/timeline_report.h"

#include <algorithm>

#include "sim/text/c_string.h"
#include "sim/text/trace.h"
#include "sim/text/typed_position.h"

namespace sim {

namespace {

struct Line {
    std::int64_t time;
    std::size_t row;  // ties keep the rows' order
    std::string text;
};

// The fight groups alive at the end of game time `time`.
int aliveAt(const Timeline& timeline, std::int64_t time) {
    int count = 0;
    for (const GroupsAlive& step : timeline.groupsAlive) {
        if (step.from > time) break;
        count = step.count;
    }
    return count;
}

std::string alive(int count) {
    return num(count) + (count == 1 ? " fight group" : " fight groups") + " alive";
}

std::string describe(const Timeline& timeline, const TimelineMark& mark) {
    switch (mark.kind) {
    case TimelineMark::Kind::spawn:
        return "spawn of " + num(mark.units) + (mark.units == 1 ? " unit" : " units") + " at " +
               typedPositionWithTile(mark.x, mark.y) + " into " + groupText(mark.group) + ", " +
               alive(aliveAt(timeline, mark.time));
    case TimelineMark::Kind::strike:
        return mark.path ? "from " + typedPositionWithTile(mark.x, mark.y) + " to " +
                               typedPositionWithTile(mark.x2, mark.y2)
                         : "at " + typedPositionWithTile(mark.x, mark.y);
    case TimelineMark::Kind::event:
        return quoteCString(mark.text);
    case TimelineMark::Kind::refusal:
        return "refused " + quoteCString(mark.text) + ", " + alive(aliveAt(timeline, mark.time));
    }
    return "";
}

}  // namespace

std::vector<std::string> describeTimeline(const Timeline& timeline, std::int64_t from,
                                          std::int64_t to) {
    std::vector<Line> lines;
    for (std::size_t row = 0; row < timeline.rows.size(); ++row) {
        for (const TimelineMark& mark : timeline.rows[row].marks) {
            if (mark.time < from || mark.time > to) continue;
            lines.push_back({mark.time, row,
                             "@" + num(mark.time) + " " + timeline.rows[row].name + ": " +
                                 describe(timeline, mark)});
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.time != b.time ? a.time < b.time : a.row < b.row;
    });
    std::vector<std::string> text;
    if (lines.empty()) text.push_back("(nothing from " + num(from) + " to " + num(std::min(to, timeline.now)) + ")");
    for (Line& line : lines) text.push_back(std::move(line.text));
    int most = 0;
    for (const GroupsAlive& step : timeline.groupsAlive) most = std::max(most, step.count);
    text.push_back("now at " + num(timeline.now) + ": " + alive(aliveAt(timeline, timeline.now)) +
                   ", at most " + num(most));
    return text;
}

}  // namespace sim
