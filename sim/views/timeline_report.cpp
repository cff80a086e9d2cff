/*
 * Gathers the marks of every timeline row that fall in the asked range, sorts them by time and
 * then row, and writes one line each. A count of alive fight groups is walked forward alongside
 * them. A closing line gives the count now and the most ever.
 */
#include "sim/views/timeline_report.h"

#include <algorithm>

#include "sim/text/c_string.h"
#include "sim/text/trace.h"
#include "sim/text/typed_position.h"

namespace sim {

namespace {

// One mark to be printed. The pointer refers into the timeline's rows, so it is valid only while
// the timeline stays unchanged during the call.
struct Line {
    std::int64_t time;
    std::size_t row;  // ties keep the rows' order
    const TimelineMark* mark;
};

// The fight groups alive at the end of each game time asked, the times asked in order: the count
// is kept as the times go on, so that a long timeline costs a step each.
class AliveCount {
public:
    explicit AliveCount(const std::vector<GroupsAlive>& steps) : steps_(steps) {}

    // Times must be asked in nondecreasing order, because the count never steps back. With steps
    // {from 0: 1, from 100: 3}, at(50) gives 1 and at(100) gives 3; before the first step it gives
    // 0.
    int at(std::int64_t time) {
        while (next_ < steps_.size() && steps_[next_].from <= time) count_ = steps_[next_++].count;
        return count_;
    }

private:
    const std::vector<GroupsAlive>& steps_;
    std::size_t next_ = 0;
    int count_ = 0;
};

std::string aliveText(int count) {
    return num(count) + (count == 1 ? " fight group" : " fight groups") + " alive";
}

std::string describe(const TimelineMark& mark, AliveCount& alive) {
    switch (mark.kind) {
    case TimelineMark::Kind::spawn:
        return "spawn of " + num(mark.units) + (mark.units == 1 ? " unit" : " units") + " at " +
               typedPositionWithTile(mark.x, mark.y) + " into " + groupText(mark.group) + ", " +
               aliveText(alive.at(mark.time));
    case TimelineMark::Kind::strike:
        return mark.path ? "from " + typedPositionWithTile(mark.x, mark.y) + " to " +
                               typedPositionWithTile(mark.x2, mark.y2)
                         : "at " + typedPositionWithTile(mark.x, mark.y);
    case TimelineMark::Kind::event:
        return quoteCString(mark.text);
    case TimelineMark::Kind::refusal:
        return "refused " + quoteCString(mark.text) + ", " + aliveText(alive.at(mark.time));
    }
    // Reached only for a kind outside the four cases above.
    return "";
}

}  // namespace

std::vector<std::string> describeTimeline(const Timeline& timeline, std::int64_t from,
                                          std::int64_t to) {
    std::vector<Line> lines;
    for (std::size_t row = 0; row < timeline.rows.size(); ++row) {
        for (const TimelineMark& mark : timeline.rows[row].marks) {
            if (mark.time < from || mark.time > to) continue;
            lines.push_back({mark.time, row, &mark});
        }
    }
    // Marks with equal time and row keep their order within the row through the stable sort. Equal
    // times in rows 0 and 2 put row 0 first.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return a.time != b.time ? a.time < b.time : a.row < b.row;
    });
    std::vector<std::string> text;
    // The end of the range shown is capped at the current time.
    if (lines.empty()) text.push_back("(nothing from " + num(from) + " to " + num(std::min(to, timeline.now)) + ")");
    AliveCount alive(timeline.groupsAlive);
    for (const Line& line : lines) {
        text.push_back("@" + num(line.time) + " " + timeline.rows[line.row].name + ": " +
                       describe(*line.mark, alive));
    }
    int most = 0;
    for (const GroupsAlive& step : timeline.groupsAlive) most = std::max(most, step.count);
    // A fresh count is needed because the one above has already been walked to the last listed
    // mark's time.
    const int now = AliveCount(timeline.groupsAlive).at(timeline.now);
    text.push_back("now at " + num(timeline.now) + ": " + aliveText(now) + ", at most " +
                   num(most));
    return text;
}

}  // namespace sim
