/*
 * Mends stored command state in place before use: each accessor takes the state, brings one field
 * into range, and returns it, mostly by reference so that callers can write through it.
 * acceptDelays serves both timeEntry and eventDelays, and isNull decides both isLive and which
 * fight-group entries fightGroupCount keeps.
 */
#include "modules/state_ranges.h"

#include <cstdint>

#include "host/kestrane.h"
#include "message/report.h"
#include "modules/group_letters.h"

namespace {

// The bounds come from the description of the region, where each field says what commands
// make of it.
constexpr auto kShortestDelay = static_cast<std::uint32_t>(saved::kEntryDelay.lowest);
constexpr auto kLongestDelay = static_cast<std::uint32_t>(saved::kEntryDelay.highest);
// A limit on the sum of all counts in one definition, not on each count.
constexpr auto kMaxVehicles = static_cast<int>(saved::kUnitCount.highest);
// eventDelays reuses acceptDelays, whose bounds come from kEntryDelay, so both fields must share
// one range.
static_assert(saved::kEventDelayMin.lowest == saved::kEntryDelay.lowest &&
                  saved::kEventDelayMin.highest == saved::kEntryDelay.highest,
              "the time and evnt commands keep delays alike");

constexpr std::int32_t bound(std::int64_t value) { return static_cast<std::int32_t>(value); }

std::int32_t clamp(std::int32_t value, std::int32_t lowest, std::int32_t highest) {
    return value < lowest ? lowest : value > highest ? highest : value;
}

bool isNull(const ScStub& handle) {
    return handle.stubIndex == 0;
}

}  // namespace

bool acceptDelays(std::uint32_t& delay, std::uint32_t& delayMax) {
    // Raising comes first, so the upper delay is compared with the raised value: 50,80 becomes
    // 100,0 because 80 is not above 100.
    if (delay < kShortestDelay) delay = kShortestDelay;
    if (delayMax <= delay) delayMax = 0;
    return delay <= kLongestDelay && delayMax <= kLongestDelay;
}

bool isLive(std::uint8_t* bits, unsigned bit, const ScStub& handle) {
    // Clearing before the test makes a set bit beside the null handle read as not live, now and at
    // every later call.
    if (isNull(handle)) clearBit(bits, bit);
    return testBit(bits, bit);
}

std::uint8_t& fightGroupCount(CommandState& state) {
    std::uint8_t& count = state.fightGroupCount;
    // Capping first keeps the loop inside the table whatever byte was stored.
    if (count > saved::kFightGroupCount.highest) {
        count = static_cast<std::uint8_t>(saved::kFightGroupCount.highest);
    }
    std::uint8_t kept = 0;
    // Order is kept: with a count of 3 and entry 1 null, entry 2 moves to 1 and the count becomes
    // 2; slots past the new count are left as they were.
    for (int i = 0; i < count; ++i) {
        if (isNull(state.fightGroups[i])) continue;
        if (kept != i) state.fightGroups[kept] = state.fightGroups[i];
        ++kept;
    }
    count = kept;
    return count;
}

GroupDef& groupDefinition(CommandState& state, int definition) {
    GroupDef& def = state.groupDefs[definition];
    int room = kMaxVehicles;
    bool ended = false;
    for (UnitSpec& unitSpec : def.specs) {
        // room is what the earlier counts left: with 32 of room, counts 20, 20, 5 become 20, 12
        // and then 0, which ends the list.
        if (unitSpec.count > room) unitSpec.count = static_cast<std::uint8_t>(room);
        // Once set, ended stays true, so every later triple is cleared as well.
        ended = ended || unitSpec.count == 0 ||
                !qvn::isUnitKind(unitSpec.vehicleType, unitSpec.secondType);
        if (ended) {
            unitSpec = UnitSpec{};
        } else {
            room -= unitSpec.count;
        }
    }
    return def;
}

SpawnLocation& spawnLocation(CommandState& state, int index) {
    SpawnLocation& location = state.spawnLocations[index];
    // A location never set fails the x lower bound, so it must be recognised first to keep its 0,
    // 0.
    const bool neverSet = location.x == 0 && location.y == 0 && location.weight == 0;
    const bool stored = location.x >= bound(saved::kLocationX.lowest) &&
                        location.y >= bound(saved::kLocationY.lowest) &&
                        location.y <= bound(saved::kLocationY.highest);
    if (!neverSet && !stored) {
        location.x = 0;
        location.y = 0;
        location.weight = 0;
    }
    return location;
}

LOCATION swarmTarget(CommandState& state, int strike) {
    // The stored target is clamped too, even though a copy is returned.
    LOCATION& target = state.swarmTargets[strike];
    target.x = clamp(target.x, bound(saved::kTargetX.lowest), bound(saved::kTargetX.highest));
    target.y = clamp(target.y, bound(saved::kTargetY.lowest), bound(saved::kTargetY.highest));
    return target;
}

TimeEntry& timeEntry(CommandState& state, int entry) {
    TimeEntry& time = state.timeEntries[entry];
    // A delay of 0 marks an undefined entry; acceptDelays would raise it to the shortest delay.
    if (time.delay == 0) return time;
    auto delay = static_cast<std::uint32_t>(time.delay);
    auto delayMax = static_cast<std::uint32_t>(time.delayMax);
    // A negative stored value turns into a large unsigned one here, which acceptDelays refuses.
    if (!acceptDelays(delay, delayMax)) delay = delayMax = 0;
    time.delay = static_cast<std::int32_t>(delay);
    time.delayMax = static_cast<std::int32_t>(delayMax);
    return time;
}

EventDelays eventDelays(CommandState& state) {
    // An unset timer (minimum 0) is skipped for the same reason as an undefined time entry.
    if (state.eventDelayMin != 0 && !acceptDelays(state.eventDelayMin, state.eventDelayMax)) {
        state.eventDelayMin = 0;
        state.eventDelayMax = 0;
    }
    return EventDelays{state.eventDelayMin, state.eventDelayMax};
}

std::int32_t& swarmStrikes(CommandState& state) {
    std::int32_t& strikes = state.swarmStrikes;
    if (strikes < saved::kSwarmStrikes.lowest || strikes > saved::kSwarmStrikes.highest) {
        strikes = bound(saved::kSwarmStrikes.highest);
    }
    return strikes;
}

std::int32_t& enemyPlayer(CommandState& state) {
    std::int32_t& player = state.enemyPlayer;
    const bool computerPlayer =
        player > 0 && player < hostPlayerCount() && Player[player].IsHuman() == 0;
    if (player != 0 && !computerPlayer) player = 0;
    return player;
}
