#include "modules/state_ranges.h"

#include <cstdint>

#include "host/kestrane.h"
#include "message/report.h"
#include "modules/group_letters.h"

namespace {

constexpr std::uint32_t kShortestDelay = 100;
// The host's timers take signed delays.
constexpr std::uint32_t kLongestDelay = 2147483647;
constexpr int kMaxVehicles = 32;

// The internal positions that loc stores: typed x from 0 to 2147483616 plus 31, typed y from 0
// to 2147483647 less 1.
constexpr std::int32_t kLowestX = 31;
constexpr std::int32_t kLowestY = -1;
constexpr std::int32_t kHighestX = 2147483647;
constexpr std::int32_t kHighestY = 2147483646;
// A shower's strike lands up to this many tiles from its building on each axis.
constexpr std::int32_t kStrikeSpread = 25;

std::int32_t clamp(std::int32_t value, std::int32_t lowest, std::int32_t highest) {
    return value < lowest ? lowest : value > highest ? highest : value;
}

bool isNull(const ScStub& handle) {
    return handle.stubIndex == 0;
}

}  // namespace

bool acceptDelays(std::uint32_t& delay, std::uint32_t& delayMax) {
    if (delay < kShortestDelay) delay = kShortestDelay;
    if (delayMax <= delay) delayMax = 0;
    return delay <= kLongestDelay && delayMax <= kLongestDelay;
}

bool isLive(std::uint8_t* bits, unsigned bit, const ScStub& handle) {
    if (isNull(handle)) clearBit(bits, bit);
    return testBit(bits, bit);
}

std::uint8_t& fightGroupCount(CommandState& state) {
    std::uint8_t& count = state.fightGroupCount;
    if (count > kFightGroups) count = kFightGroups;
    std::uint8_t kept = 0;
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
        if (unitSpec.count > room) unitSpec.count = static_cast<std::uint8_t>(room);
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
    const bool neverSet = location.x == 0 && location.y == 0 && location.weight == 0;
    const bool stored = location.x >= kLowestX && location.y >= kLowestY &&
                        location.y <= kHighestY;
    if (!neverSet && !stored) {
        location.x = 0;
        location.y = 0;
        location.weight = 0;
    }
    return location;
}

LOCATION swarmTarget(CommandState& state, int strike) {
    LOCATION& target = state.swarmTargets[strike];
    target.x = clamp(target.x, kLowestX - kStrikeSpread, kHighestX);
    target.y = clamp(target.y, kLowestY - kStrikeSpread, kHighestY + 1);
    return target;
}

TimeEntry& timeEntry(CommandState& state, int entry) {
    TimeEntry& time = state.timeEntries[entry];
    if (time.delay == 0) return time;
    auto delay = static_cast<std::uint32_t>(time.delay);
    auto delayMax = static_cast<std::uint32_t>(time.delayMax);
    if (!acceptDelays(delay, delayMax)) delay = delayMax = 0;
    time.delay = static_cast<std::int32_t>(delay);
    time.delayMax = static_cast<std::int32_t>(delayMax);
    return time;
}

EventDelays eventDelays(CommandState& state) {
    if (state.eventDelayMin != 0 && !acceptDelays(state.eventDelayMin, state.eventDelayMax)) {
        state.eventDelayMin = 0;
        state.eventDelayMax = 0;
    }
    return EventDelays{state.eventDelayMin, state.eventDelayMax};
}

std::int32_t& swarmStrikes(CommandState& state) {
    std::int32_t& strikes = state.swarmStrikes;
    if (strikes < 0 || strikes > kSlots) strikes = kSlots;
    return strikes;
}

std::int32_t& enemyPlayer(CommandState& state) {
    std::int32_t& player = state.enemyPlayer;
    const bool computerPlayer =
        player > 0 && player < hostPlayerCount() && Player[player].IsHuman() == 0;
    if (player != 0 && !computerPlayer) player = 0;
    return player;
}
