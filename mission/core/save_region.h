// The one block of module memory that the host stores with a saved game, and the command state
// block inside it that the command modules share. Every offset is fixed: saved games written by
// this version must load into it byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/kestrane.h"
#include "mission/core/save_region_layout.h"

// Bit i of a bit set lives in byte i / 8 under mask 1 << (i mod 8).
inline bool testBit(const std::uint8_t* bits, unsigned i) {
    return (bits[i / 8] >> (i % 8)) & 1u;
}
inline void setBit(std::uint8_t* bits, unsigned i) {
    bits[i / 8] = static_cast<std::uint8_t>(bits[i / 8] | (1u << (i % 8)));
}
inline void clearBit(std::uint8_t* bits, unsigned i) {
    bits[i / 8] = static_cast<std::uint8_t>(bits[i / 8] & ~(1u << (i % 8)));
}

// One vehicle kind of an attack-group definition.
struct UnitSpec {
    std::uint8_t vehicleType;
    std::uint8_t secondType;
    std::uint8_t count;
};

// The vehicles of one attack-group definition; the list ends at the first count of 0.
struct GroupDef {
    static constexpr int kSpecs = static_cast<int>(saved::kSpecs.count);
    UnitSpec specs[kSpecs];
    std::uint8_t reserved;
};

// A spawn location in internal tile coordinates; weight 0 means not set.
struct SpawnLocation {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t weight;
    std::uint8_t padding[3];
};

// One timed reinforcement: delay 0 means not defined, delayMax 0 a fixed delay.
struct TimeEntry {
    std::int32_t delay;
    std::int32_t delayMax;
    std::uint8_t repeat;
    std::uint8_t padding[3];
};

constexpr int kSlots = static_cast<int>(saved::kSpawnLocations.count);
constexpr int kFightGroups = static_cast<int>(saved::kFightGroups.count);

struct CommandState {
    Trigger eventTimer;
    Trigger swarmTimer;
    std::uint32_t eventDelayMin;
    std::uint32_t eventDelayMax;
    std::uint8_t eventFlags;
    std::uint8_t unused17[3];
    std::int32_t swarmStrikes;
    LOCATION swarmTargets[kSlots];
    std::uint8_t fightGroupCount;
    std::uint8_t padding105[3];
    FightGroup fightGroups[kFightGroups];
    GroupDef groupDefs[kSlots];
    std::uint8_t padding1198[2];
    SpawnLocation spawnLocations[kSlots];
    std::uint8_t timePaused;
    std::uint8_t padding1321[3];
    TimeEntry timeEntries[kSlots];
    std::uint8_t timePending[2];
    std::uint8_t timeArmed[2];
    Trigger timeTriggers[kSlots];
    std::uint8_t disasterEnabled;
    std::uint8_t unused1489[3];
    std::int32_t enemyPlayer;
};

struct SaveRegion {
    char versionBuffer[40];
    char lastLine[60];
    CommandState commandState;
};

constexpr std::uint32_t kSaveRegionSize = saved::kRegionSize;
constexpr std::size_t kLastLineOffset = saved::kLastLine.offset;
constexpr std::size_t kLastLineSize = saved::kLastLine.size;

// Zero when the library is loaded; the host writes a saved game's copy back into it.
extern SaveRegion saveRegion;
extern CommandState& commandState;

// Each field and member lies where the description of the region puts it, with its size.
#define KESTRANE_LAID_OUT(type, member, row)                                              \
    static_assert(offsetof(type, member) == (row).offset &&                               \
                      sizeof(type::member) == (row).size * (row).count,                   \
                  #type "::" #member " lies where save_region_layout.h puts it")
#define KESTRANE_STATE_LAID_OUT(member, row)                                              \
    static_assert(saved::kState + offsetof(CommandState, member) == (row).offset &&        \
                      sizeof(CommandState::member) == (row).size * (row).count,           \
                  "CommandState::" #member " lies where save_region_layout.h puts it")

KESTRANE_LAID_OUT(UnitSpec, vehicleType, saved::kUnitVehicle);
KESTRANE_LAID_OUT(UnitSpec, secondType, saved::kUnitSecond);
KESTRANE_LAID_OUT(UnitSpec, count, saved::kUnitCount);
static_assert(sizeof(UnitSpec) == saved::kSpecs.size, "UnitSpec layout");
KESTRANE_LAID_OUT(GroupDef, specs, saved::kSpecs);
static_assert(sizeof(GroupDef) == saved::kGroupDefs.size, "GroupDef layout");
KESTRANE_LAID_OUT(SpawnLocation, x, saved::kLocationX);
KESTRANE_LAID_OUT(SpawnLocation, y, saved::kLocationY);
KESTRANE_LAID_OUT(SpawnLocation, weight, saved::kLocationWeight);
static_assert(sizeof(SpawnLocation) == saved::kSpawnLocations.size, "SpawnLocation layout");
KESTRANE_LAID_OUT(TimeEntry, delay, saved::kEntryDelay);
KESTRANE_LAID_OUT(TimeEntry, delayMax, saved::kEntryDelayMax);
KESTRANE_LAID_OUT(TimeEntry, repeat, saved::kEntryRepeat);
static_assert(sizeof(TimeEntry) == saved::kTimeEntries.size, "TimeEntry layout");
KESTRANE_LAID_OUT(LOCATION, x, saved::kTargetX);
KESTRANE_LAID_OUT(LOCATION, y, saved::kTargetY);
static_assert(sizeof(LOCATION) == saved::kSwarmTargets.size, "LOCATION layout");

KESTRANE_STATE_LAID_OUT(eventTimer, saved::kEventTimer);
KESTRANE_STATE_LAID_OUT(swarmTimer, saved::kSwarmTimer);
KESTRANE_STATE_LAID_OUT(eventDelayMin, saved::kEventDelayMin);
KESTRANE_STATE_LAID_OUT(eventDelayMax, saved::kEventDelayMax);
KESTRANE_STATE_LAID_OUT(eventFlags, saved::kEventFlags);
KESTRANE_STATE_LAID_OUT(swarmStrikes, saved::kSwarmStrikes);
KESTRANE_STATE_LAID_OUT(swarmTargets, saved::kSwarmTargets);
KESTRANE_STATE_LAID_OUT(fightGroupCount, saved::kFightGroupCount);
KESTRANE_STATE_LAID_OUT(fightGroups, saved::kFightGroups);
KESTRANE_STATE_LAID_OUT(groupDefs, saved::kGroupDefs);
KESTRANE_STATE_LAID_OUT(spawnLocations, saved::kSpawnLocations);
KESTRANE_STATE_LAID_OUT(timePaused, saved::kTimePaused);
KESTRANE_STATE_LAID_OUT(timeEntries, saved::kTimeEntries);
KESTRANE_STATE_LAID_OUT(timePending, saved::kTimePending);
KESTRANE_STATE_LAID_OUT(timeArmed, saved::kTimeArmed);
KESTRANE_STATE_LAID_OUT(timeTriggers, saved::kTimeTriggers);
KESTRANE_STATE_LAID_OUT(disasterEnabled, saved::kDisasterEnabled);
KESTRANE_STATE_LAID_OUT(enemyPlayer, saved::kEnemyPlayer);
static_assert(sizeof(CommandState) == saved::kRegionSize - saved::kState, "CommandState layout");

KESTRANE_LAID_OUT(SaveRegion, versionBuffer, saved::kVersionBuffer);
KESTRANE_LAID_OUT(SaveRegion, lastLine, saved::kLastLine);
static_assert(offsetof(SaveRegion, commandState) == saved::kState, "save region layout");
static_assert(sizeof(SaveRegion) == kSaveRegionSize, "save region layout");

#undef KESTRANE_LAID_OUT
#undef KESTRANE_STATE_LAID_OUT
