/*
 * Turns the host world's units, fight groups, players, triggers and logged messages into text
 * lines for the trace. Each unit, group, player, trigger or message becomes one line built from
 * the shared num, unitText, groupText and locationText formatters. describeUnits lists all units
 * first, then all groups. The unit, trigger and message listings put a placeholder line in place
 * of an empty result.
 */
#include "sim/world_report.h"

#include "sim/c_string.h"
#include "sim/trace.h"

namespace sim {

namespace {

// Units in the other category, and any value the switch does not handle, fall through to the
// generic "unit" label.
const char* categoryName(int type) {
    switch (unitCategory(type)) {
    case UnitCategory::vehicle: return "vehicle";
    case UnitCategory::structure: return "structure";
    case UnitCategory::beacon: return "beacon";
    case UnitCategory::other: break;
    }
    return "unit";
}

// " NAME VALUE" when the value is not 0: most units carry few of these.
std::string optional(const char* name, int value) {
    return value != 0 ? std::string(" ") + name + " " + num(value) : std::string();
}

// A random-time trigger shows its delay as a range: minDelay 100 and maxDelay 250 give "100..250".
// Any other kind shows only minDelay.
std::string delayText(const TriggerState& trigger) {
    if (trigger.kind == TriggerKind::randomTime) {
        return num(trigger.minDelay) + ".." + num(trigger.maxDelay);
    }
    return num(trigger.minDelay);
}

}  // namespace

std::string describeUnit(const World& world, int handle, const UnitState& unit) {
    std::string line = unitText(handle) + " " + categoryName(unit.type) + " type " +
                       num(unit.type) + " " + locationText(unit.x, unit.y) + " owner " +
                       num(unit.owner) + optional("cargo", unit.cargo) +
                       optional("last", unit.last) + optional("lights", unit.lights);
    // The truck pair is printed when either number is nonzero, so kind 0 with amount 5 still gives
    // " truck 0,5".
    if (unit.truckKind != 0 || unit.truckAmount != 0) {
        line += " truck " + num(unit.truckKind) + "," + num(unit.truckAmount);
    }
    // A groupOf result of 0 adds no group suffix.
    const int group = world.groupOf(handle);
    if (group != 0) line += " in " + groupText(group);
    return line;
}

std::string describeGroup(int handle, const GroupState& group) {
    std::string line = groupText(handle) + " owner " + num(group.owner);
    if (group.attacking) line += " attacking";
    line += ":";
    // Members follow the colon in stored order, so a group with no members ends its line with ":".
    for (const int unit : group.members) line += " " + unitText(unit);
    return line;
}

std::vector<std::string> describeUnits(const World& world) {
    std::vector<std::string> lines;
    // Every unit line comes before any group line, each set in its container's iteration order.
    for (const auto& [handle, unit] : world.units) {
        lines.push_back(describeUnit(world, handle, unit));
    }
    for (const auto& [handle, group] : world.groups) {
        lines.push_back(describeGroup(handle, group));
    }
    // The placeholder appears only when there are no units and no groups at all.
    if (lines.empty()) lines.push_back("(no units)");
    return lines;
}

std::vector<std::string> describePlayers(const World& world) {
    std::vector<std::string> lines;
    // Only the first playerCount entries of players are described.
    for (int i = 0; i < world.playerCount; ++i) {
        const PlayerState& player = world.players[i];
        std::string line = "Player[" + num(i) + "] " + (player.human ? "human" : "ai") + " " +
                           (player.colony.empty() ? "no colony" : player.colony) + " difficulty " +
                           num(player.difficulty) + " tech " + num(player.techLevel) + " ore " +
                           num(player.ore) + " food " + num(player.food) + " workers " +
                           num(player.workers) + " scientists " + num(player.scientists) +
                           " kids " + num(player.kids);
        if (!player.research.empty()) {
            line += " research";
            for (int topic : player.research) line += " " + num(topic);
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> describeTriggers(const World& world) {
    std::vector<std::string> lines;
    for (const auto& [handle, trigger] : world.triggers) {
        std::string line = triggerText(handle) + " ";
        // An operational trigger prints its six arguments. A time trigger prints exactly one
        // state: spent wins over disabled, and the due time is shown only for a trigger that is
        // enabled and not spent.
        if (trigger.kind == TriggerKind::operational) {
            const auto& a = trigger.operationalArgs;
            line += "operational (" +
                    argList({num(a[0]), num(a[1]), num(a[2]), num(a[3]), num(a[4]), num(a[5])}) +
                    ")";
        } else {
            line += "time " + delayText(trigger) + (trigger.once != 0 ? " once" : " repeat");
            if (trigger.spent) {
                line += " spent";
            } else if (trigger.enabled == 0) {
                line += " disabled";
            } else {
                line += " due @" + num(trigger.due);
            }
        }
        // Every trigger line, of either kind, ends with its quoted callback.
        lines.push_back(line + " " + quoteCString(trigger.callback));
    }
    if (lines.empty()) lines.push_back("(no triggers)");
    return lines;
}

std::vector<std::string> describeMessages(const std::vector<LoggedMessage>& messages) {
    std::vector<std::string> lines;
    for (const LoggedMessage& message : messages) {
        // A message tied to a unit is placed by the unit's handle, and its x,y is ignored.
        const std::string where =
            message.onUnit ? unitText(message.unit) : locationText(message.x, message.y);
        lines.push_back(where + " to " + num(message.recipient) + " sound " + num(message.sound) +
                        " " + quoteCString(message.text));
    }
    if (lines.empty()) lines.push_back("(no messages)");
    return lines;
}

}  // namespace sim
