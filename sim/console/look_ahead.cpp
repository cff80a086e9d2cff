#include "sim/console/look_ahead.h"

#include <set>
#include <string>
#include <utility>

#include "mission/core/save_region.h"
#include "sim/game/host_session.h"
#include "sim/scenario/command_hints.h"
#include "sim/scenario/scenario_runner.h"
#include "sim/text/region_bytes.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

using Kind = CheckFinding::Kind;

bool entryArmed(const unsigned char* region, int entry) {
    return (region[SIM_STATE_FIELD(timeArmed) + entry / 8] >> (entry % 8) & 1) != 0;
}

bool definitionEmpty(const unsigned char* region, int slot) {
    return region[SIM_STATE_FIELD(groupDefs) + slot * sizeof(GroupDef) + 2] == 0;
}

bool anyLocationSet(const unsigned char* region) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (region[SIM_STATE_FIELD(spawnLocations) + slot * sizeof(SpawnLocation) +
                   offsetof(SpawnLocation, weight)] != 0) {
            return true;
        }
    }
    return false;
}

// What each armed time entry will spawn when it fires, as the file left the console state.
bool warnOfTimedSpawns(const std::vector<unsigned char>& region, const TimerLines& timers,
                       const std::function<void(const CheckFinding&)>& found) {
    if (region.size() != kSaveRegionSize) return false;
    bool warned = false;
    for (int entry = 0; entry < kSlots; ++entry) {
        const TimerLines::Line line = timers.timeEntry(entry);
        if (!entryArmed(region.data(), entry) || line.number == 0) continue;
        const std::string name = std::to_string(entry);
        if (definitionEmpty(region.data(), entry)) {
            found({Kind::warning, line.number, "warning empty-definition",
                   "time entry " + name + " spawns group definition " + name +
                       ", which is empty: each of its waves is an empty group"});
            warned = true;
        }
        if (!anyLocationSet(region.data())) {
            found({Kind::warning, line.number, "warning unset-location",
                   "no spawn location is set: time entry " + name +
                       " will be refused when it fires (loc 0 X,Y sets one)"});
            warned = true;
        }
    }
    return warned;
}

}  // namespace

LookAheadOutcome lookAhead(ScenarioRunner& runner, LineSource& lines, const TimerLines& timers,
                           long long ticks, const std::function<void(const CheckFinding&)>& found) {
    LookAheadOutcome outcome;
    outcome.warned = warnOfTimedSpawns(runner.regionCopy(), timers, found);
    HostSession& host = hostSession();
    const std::size_t before = host.messages.size();
    const std::string advance = ":advance " + std::to_string(ticks);
    try {
        runner.handle(advance, lines);
    } catch (const ScenarioError& error) {
        found({Kind::wrongScenario, lines.lineNumber(), advance, error.what()});
        outcome.refused = true;
        return outcome;
    }
    std::set<std::pair<int, std::string>> hinted;
    for (std::size_t i = before; i < host.messages.size(); ++i) {
        const LoggedMessage& message = host.messages[i];
        if (!isErrorReport(message.text)) continue;
        TimerLines::Line line = timers.behind(message.source);
        // A report of no timer the file set up stands after the file's last line.
        if (line.number == 0) line = {lines.lineNumber(), message.source};
        found({Kind::refused, line.number, line.typed,
               "at time " + std::to_string(message.time) + ": " + message.text});
        outcome.refused = true;
        LineContext context;
        context.timer = message.source;
        const std::string hint = hintFor(context, message.text);
        if (!hint.empty() && hinted.insert({line.number, hint}).second) {
            found({Kind::hint, line.number, "hint", hint});
        }
    }
    return outcome;
}

}  // namespace sim
