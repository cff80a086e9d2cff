/*
 * Formats the host world's players, triggers and logged messages as trace lines, one per entry.
 * Triggers and messages fall back to a placeholder line when there are none.
 */
#include "sim/views/world_report.h"

#include "sim/text/c_string.h"
#include "sim/text/trace.h"

namespace sim {

namespace {

std::string delayText(const TriggerState& trigger) {
    // A random-time trigger shows its range as "min..max", such as "100..300"; other kinds show
    // only the minimum delay.
    if (trigger.kind == TriggerKind::randomTime) {
        return num(trigger.minDelay) + ".." + num(trigger.maxDelay);
    }
    return num(trigger.minDelay);
}

}  // namespace

std::vector<std::string> describePlayers(const World& world) {
    std::vector<std::string> lines;
    // Only the first playerCount entries of players are listed. A count of 0 gives no lines at
    // all, with no placeholder.
    for (int i = 0; i < world.playerCount; ++i) {
        const PlayerState& player = world.players[i];
        std::string line = "Player[" + num(i) + "] " + (player.human ? "human" : "ai") + " " +
                           (player.colony.empty() ? "no colony" : player.colony) + " difficulty " +
                           num(player.difficulty) + " tech " + num(player.techLevel) + " ore " +
                           num(player.ore) + " food " + num(player.food) + " workers " +
                           num(player.workers) + " scientists " + num(player.scientists) +
                           " kids " + num(player.kids);
        // Research topics are listed only when there are any.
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
        if (trigger.kind == TriggerKind::operational) {
            // Operational triggers show their six arguments in place of a delay and state.
            const auto& a = trigger.operationalArgs;
            line += "operational (" +
                    argList({num(a[0]), num(a[1]), num(a[2]), num(a[3]), num(a[4]), num(a[5])}) +
                    ")";
        } else {
            line += "time " + delayText(trigger) + (trigger.once != 0 ? " once" : " repeat");
            // Spent takes precedence over disabled, and only an unspent, enabled trigger shows
            // when it is due.
            if (trigger.spent) {
                line += " spent";
            } else if (trigger.enabled == 0) {
                line += " disabled";
            } else {
                line += " due @" + num(trigger.due);
            }
        }
        // The quoted callback ends every trigger line, of either form.
        lines.push_back(line + " " + quoteCString(trigger.callback));
    }
    if (lines.empty()) lines.push_back("(no triggers)");
    return lines;
}

std::vector<std::string> describeMessages(const std::vector<LoggedMessage>& messages) {
    std::vector<std::string> lines;
    for (const LoggedMessage& message : messages) {
        const std::string where =
            message.onUnit ? unitText(message.unit) : locationText(message.x, message.y);
        lines.push_back(where + " to " + num(message.recipient) + " sound " + num(message.sound) +
                        " " + quoteCString(message.text));
    }
    if (lines.empty()) lines.push_back("(no messages)");
    return lines;
}

}  // namespace sim
