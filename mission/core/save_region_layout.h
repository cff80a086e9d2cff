// The save region as saved games hold it, described once: each named field with its place, the
// size and count of its elements, the parts of an element, and the values that commands make of
// it. The module's structs (save_region.h) are checked against these rows when they compile, the
// module's range repairs take their bounds from here, and the simulator and the tests read the
// region's bytes through these rows. Bytes that no row names are free; docs/architecture.md
// lists them, generated from here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace saved {

// A named part of the region (a field) or of one element of a field (a member): `count`
// elements of `size` bytes side by side from `offset` (from the start of the region for a
// field, of the element for a member). Numbers that commands make lie from `lowest` to
// `highest` (`made` says what else they may hold); a part without such a range has lowest
// above highest.
struct Part {
    const char* name;
    std::size_t offset;
    std::size_t size;
    std::size_t count;
    std::int64_t lowest;
    std::int64_t highest;
    const char* made;
    const Part* members = nullptr;
    std::size_t memberCount = 0;

    constexpr std::size_t at(std::size_t index) const { return offset + index * size; }
    constexpr std::size_t end() const { return at(count); }
    constexpr bool ranged() const { return lowest <= highest; }
};

inline constexpr std::int64_t kNoLowest = 1;
inline constexpr std::int64_t kNoHighest = 0;
inline constexpr std::int64_t kInt32Max = 2147483647;

// The command state block begins here; the rows below give its fields as its own offset plus
// this, as the layout is usually read.
inline constexpr std::size_t kState = 100;
inline constexpr std::size_t kRegionSize = 1596;

// Delays as the time and evnt commands keep them: 0 for none, else at least 100 ticks and at
// most what the host's signed timers take.
inline constexpr std::int64_t kShortestDelay = 100;

// A typed position as loc stores it: x from 0 to 2147483616 plus 31, y from 0 to 2147483647
// less 1. A shower's strike lands up to 25 tiles from its building on each axis, which widens
// its targets' range by as much.
inline constexpr Part kLocationMembers[] = {
    {"x", 0, 4, 1, 31, kInt32Max, "0 with y and weight when never set"},
    {"y", 4, 4, 1, -1, kInt32Max - 1, "0 with x and weight when never set"},
    {"weight", 8, 1, 1, 0, 255, "0: not set"},
};
inline constexpr Part kTargetMembers[] = {
    {"x", 0, 4, 1, 31 - 25, kInt32Max, ""},
    {"y", 4, 4, 1, -1 - 25, kInt32Max, ""},
};
inline constexpr Part kUnitSpecMembers[] = {
    {"vehicleType", 0, 1, 1, kNoLowest, kNoHighest, "a unit kind that grp names"},
    {"secondType", 1, 1, 1, kNoLowest, kNoHighest, "its weapon or cargo"},
    {"count", 2, 1, 1, 0, 32, "the counts of a definition add up to at most 32; 0 ends it"},
};
inline constexpr Part kGroupDefMembers[] = {
    {"specs", 0, 3, 32, kNoLowest, kNoHighest, "vehicle kinds, up to the first count of 0",
     kUnitSpecMembers, 3},
};
inline constexpr Part kTimeEntryMembers[] = {
    {"delay", 0, 4, 1, kShortestDelay, kInt32Max, "or 0: not defined"},
    {"delayMax", 4, 4, 1, 0, kInt32Max, "0 (a fixed delay) or above the delay"},
    {"repeat", 8, 1, 1, 0, 1, ""},
};

// The version text of a saved game, behind its mark; the version check reads no further.
inline constexpr Part kVersionMembers[] = {
    {"mark", 0, 10, 1, kNoLowest, kNoHighest, "aBcDeFgHiJ"},
    {"version", 10, 10, 1, kNoLowest, kNoHighest, "the module's version and a NUL"},
};

// Every field in the order of its offset.
inline constexpr Part kFields[] = {
    {"versionBuffer", 0, 40, 1, kNoLowest, kNoHighest, "written by InitProc",
     kVersionMembers, 2},
    {"lastLine", 40, 60, 1, kNoLowest, kNoHighest,
     "the last typed line with its NUL, empty when it had 60 characters or more"},
    {"eventTimer", kState + 0, 4, 1, kNoLowest, kNoHighest, "a trigger of the host"},
    {"swarmTimer", kState + 4, 4, 1, kNoLowest, kNoHighest, "a trigger of the host"},
    {"eventDelayMin", kState + 8, 4, 1, kShortestDelay, kInt32Max, "or 0: not set"},
    {"eventDelayMax", kState + 12, 4, 1, 0, kInt32Max, "0 (a fixed delay) or above the delay"},
    {"eventFlags", kState + 16, 1, 1, kNoLowest, kNoHighest,
     "bit 0 the event timer live, bit 1 a shower running"},
    {"swarmStrikes", kState + 20, 4, 1, 0, 10, "the strikes a shower has made"},
    {"swarmTargets", kState + 24, 8, 10, kNoLowest, kNoHighest, "a shower's ten targets",
     kTargetMembers, 2},
    {"fightGroupCount", kState + 104, 1, 1, 0, 30, "the fight groups listed"},
    {"fightGroups", kState + 108, 4, 30, kNoLowest, kNoHighest,
     "fight groups of the host, those below the count live"},
    {"groupDefs", kState + 228, 97, 10, kNoLowest, kNoHighest, "attack-group definitions",
     kGroupDefMembers, 1},
    {"spawnLocations", kState + 1200, 12, 10, kNoLowest, kNoHighest, "spawn locations",
     kLocationMembers, 3},
    {"timePaused", kState + 1320, 1, 1, 0, 0, "no command writes it"},
    {"timeEntries", kState + 1324, 12, 10, kNoLowest, kNoHighest, "timed reinforcements",
     kTimeEntryMembers, 3},
    {"timePending", kState + 1444, 2, 1, 0, 0, "no command writes it"},
    {"timeArmed", kState + 1446, 2, 1, kNoLowest, kNoHighest, "bit i: time entry i armed"},
    {"timeTriggers", kState + 1448, 4, 10, kNoLowest, kNoHighest,
     "triggers of the host, live where timeArmed says"},
    {"disasterEnabled", kState + 1488, 1, 1, kNoLowest, kNoHighest,
     "bits 0 to 3: the meteor, quake, vortex and storm schedules on"},
    {"enemyPlayer", kState + 1492, 4, 1, kNoLowest, kNoHighest,
     "0 (not chosen yet) or a computer player's number"},
};

// The fields and members by name, for the code that reads them.
inline constexpr const Part& kVersionBuffer = kFields[0];
inline constexpr const Part& kLastLine = kFields[1];
inline constexpr const Part& kEventTimer = kFields[2];
inline constexpr const Part& kSwarmTimer = kFields[3];
inline constexpr const Part& kEventDelayMin = kFields[4];
inline constexpr const Part& kEventDelayMax = kFields[5];
inline constexpr const Part& kEventFlags = kFields[6];
inline constexpr const Part& kSwarmStrikes = kFields[7];
inline constexpr const Part& kSwarmTargets = kFields[8];
inline constexpr const Part& kFightGroupCount = kFields[9];
inline constexpr const Part& kFightGroups = kFields[10];
inline constexpr const Part& kGroupDefs = kFields[11];
inline constexpr const Part& kSpawnLocations = kFields[12];
inline constexpr const Part& kTimePaused = kFields[13];
inline constexpr const Part& kTimeEntries = kFields[14];
inline constexpr const Part& kTimePending = kFields[15];
inline constexpr const Part& kTimeArmed = kFields[16];
inline constexpr const Part& kTimeTriggers = kFields[17];
inline constexpr const Part& kDisasterEnabled = kFields[18];
inline constexpr const Part& kEnemyPlayer = kFields[19];

inline constexpr const Part& kVersionMark = kVersionMembers[0];
inline constexpr const Part& kStoredVersion = kVersionMembers[1];
inline constexpr const Part& kLocationX = kLocationMembers[0];
inline constexpr const Part& kLocationY = kLocationMembers[1];
inline constexpr const Part& kLocationWeight = kLocationMembers[2];
inline constexpr const Part& kTargetX = kTargetMembers[0];
inline constexpr const Part& kTargetY = kTargetMembers[1];
inline constexpr const Part& kSpecs = kGroupDefMembers[0];
inline constexpr const Part& kUnitVehicle = kUnitSpecMembers[0];
inline constexpr const Part& kUnitSecond = kUnitSpecMembers[1];
inline constexpr const Part& kUnitCount = kUnitSpecMembers[2];
inline constexpr const Part& kEntryDelay = kTimeEntryMembers[0];
inline constexpr const Part& kEntryDelayMax = kTimeEntryMembers[1];
inline constexpr const Part& kEntryRepeat = kTimeEntryMembers[2];

// Parts in the order of their offsets, each inside its element and none over another.
constexpr bool inOrder(const Part* parts, std::size_t count, std::size_t room) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (parts[i].offset < next || parts[i].end() > room) return false;
        // By the count, not the pointer: a sanitized build does not take a comparison of an
        // array's address with null as a constant.
        if (parts[i].memberCount > 0 &&
            !inOrder(parts[i].members, parts[i].memberCount, parts[i].size)) {
            return false;
        }
        next = parts[i].end();
    }
    return true;
}
static_assert(inOrder(kFields, sizeof(kFields) / sizeof(kFields[0]), kRegionSize),
              "the save region's rows overlap or leave the region");

}  // namespace saved
