/*
 * Compares a WorldMark taken before a line with the world after it. markWorld must be called
 * before the line runs; explainWorldChange then reports units made and gone, new strikes and the
 * time step, in that order.
 */
#include "sim/views/world_change.h"

#include <set>

#include "sim/text/trace.h"
#include "sim/text/typed_position.h"

namespace sim {

namespace {

// "meteor struck 10,20", "storm from 10,20 to 60,80".
std::string strikeText(const Strike& strike) {
    std::string text = strikeKindName(strike.kind);
    if (strikeHasPath(strike.kind)) {
        return text + " from " + typedPosition(strike.x1, strike.y1) + " to " +
               typedPosition(strike.x2, strike.y2);
    }
    return text + " struck " + typedPosition(strike.x1, strike.y1);
}

// One strike is described; more are counted by kind, the first with its time.
void strikes(const WorldMark& before, const World& after, bool timePassed,
             std::vector<std::string>& changes) {
    // Strikes are read as appended: the new ones are those past the count marked before. A list no
    // longer than before yields nothing.
    if (after.strikes.size() <= before.strikes) return;
    const Strike& first = after.strikes[before.strikes];
    const std::size_t count = after.strikes.size() - before.strikes;
    if (count == 1) {
        // The time is added only when game time moved during the line.
        changes.push_back(strikeText(first) + (timePassed ? " at time " + num(first.time) : ""));
        return;
    }
    // Kinds are counted by name in a std::map, so they are listed alphabetically. Two meteors and
    // a storm give "3 strikes (2 meteor, 1 storm), the first ...".
    std::map<std::string, long long> byKind;
    for (std::size_t i = before.strikes; i < after.strikes.size(); ++i) {
        ++byKind[strikeKindName(after.strikes[i].kind)];
    }
    std::string kinds;
    for (const auto& [kind, n] : byKind) kinds += (kinds.empty() ? "" : ", ") + num(n) + " " + kind;
    changes.push_back(num(static_cast<long long>(count)) + " strikes (" + kinds + "), the first " +
                      strikeText(first) + " at time " + num(first.time));
}

// "3 units of group 31", "9 units in 3 groups", "1 unit".
std::string unitsText(long long count, const std::set<int>& groups, const char* inGroups) {
    std::string text = num(count) + (count == 1 ? " unit" : " units");
    // A single group 0 adds nothing, which leaves plain "1 unit".
    if (groups.size() == 1 && *groups.begin() != 0) {
        text += " of group " + num(*groups.begin());
    } else if (groups.size() > 1) {
        text += std::string(inGroups) + num(static_cast<long long>(groups.size())) + " groups";
    }
    return text;
}

void units(const WorldMark& before, const World& after, std::vector<std::string>& changes) {
    long long made = 0;
    std::set<int> madeIn;
    for (const auto& [handle, unit] : after.units) {
        // Handles present both before and after are not reported, even if their group changed.
        if (before.unitGroups.count(handle) != 0) continue;
        ++made;
        // Made units are placed by their group now. Gone ones below are placed by the group
        // recorded before, because they no longer exist to ask.
        madeIn.insert(after.groupOf(handle));
    }
    long long gone = 0;
    std::set<int> goneFrom;
    for (const auto& [handle, group] : before.unitGroups) {
        if (after.units.count(handle) != 0) continue;
        ++gone;
        goneFrom.insert(group);
    }
    if (made > 0) changes.push_back(unitsText(made, madeIn, " in ") + " made");
    if (gone > 0) changes.push_back(unitsText(gone, goneFrom, " from ") + " gone");
}

}  // namespace

WorldMark markWorld(const World& world) {
    WorldMark mark;
    mark.time = world.time;
    mark.strikes = world.strikes.size();
    for (const auto& entry : world.units) {
        // The hint at the end makes each insert constant time when handles come in ascending
        // order; any other order still inserts correctly.
        mark.unitGroups.emplace_hint(mark.unitGroups.end(), entry.first, world.groupOf(entry.first));
    }
    return mark;
}

std::vector<std::string> explainWorldChange(const WorldMark& before, const World& after) {
    std::vector<std::string> changes;
    const bool timePassed = after.time != before.time;
    units(before, after, changes);
    strikes(before, after, timePassed, changes);
    if (timePassed) changes.push_back("time " + num(before.time) + " to " + num(after.time));
    return changes;
}

}  // namespace sim
