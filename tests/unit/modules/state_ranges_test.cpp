// The range rules for values that come back with a saved game: each table pairs what a damaged
// region may hold with what the modules then use, and holds values that this module writes
// itself, which must come out exactly as they went in.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "modules/state_ranges.h"
#include "tests/unit/modules/traced_host_test.h"

namespace {

class StateRanges : public TracedHostTest {};

struct DelayCase {
    std::uint32_t delay, delayMax;  // as stored
    std::uint32_t usedDelay, usedDelayMax;
};

const DelayCase kDelayCases[] = {
    // Written by the commands: kept.
    {100, 0, 100, 0},
    {300, 600, 300, 600},
    {2147483647, 0, 2147483647, 0},
    {2147483646, 2147483647, 2147483646, 2147483647},
    // Undefined or unset: kept, whatever upper delay stays beside it.
    {0, 0, 0, 0},
    {0, 555, 0, 555},
    // What the commands make of the same numbers typed.
    {50, 0, 100, 0},
    {1, 80, 100, 0},
    {300, 200, 300, 0},
    {300, 300, 300, 0},
    // What they refuse: negative as a signed 32-bit number.
    {0x80000000u, 0, 0, 0},
    {0xFFFFFFFFu, 0, 0, 0},
    {300, 0x80000000u, 0, 0},
    {300, 0xFFFFFF9Cu, 0, 0},
};

TEST_F(StateRanges, TimeEntryAndEventDelaysAreTakenAsTheCommandsTakeThem) {
    for (const DelayCase& c : kDelayCases) {
        state.timeEntries[7].delay = static_cast<std::int32_t>(c.delay);
        state.timeEntries[7].delayMax = static_cast<std::int32_t>(c.delayMax);
        state.eventDelayMin = c.delay;
        state.eventDelayMax = c.delayMax;

        const TimeEntry& entry = timeEntry(state, 7);
        EXPECT_EQ(static_cast<std::uint32_t>(entry.delay), c.usedDelay) << c.delay << "," << c.delayMax;
        EXPECT_EQ(static_cast<std::uint32_t>(entry.delayMax), c.usedDelayMax)
            << c.delay << "," << c.delayMax;
        const EventDelays event = eventDelays(state);
        EXPECT_EQ(event.min, c.usedDelay) << c.delay << "," << c.delayMax;
        EXPECT_EQ(event.max, c.usedDelayMax) << c.delay << "," << c.delayMax;
        // Brought into range in place: what a save writes and a start arms agree.
        EXPECT_EQ(state.eventDelayMin, c.usedDelay);
    }
}

struct DefinitionCase {
    const char* what;
    std::vector<std::uint8_t> counts;  // stored counts from the first triple on; the rest 0
    std::vector<std::uint8_t> used;
};

const DefinitionCase kDefinitionCases[] = {
    {"written by grp", {3, 5, 24}, {3, 5, 24}},
    {"empty", {}, {}},
    {"one count too large", {255}, {32}},
    {"the sum too large", {20, 20, 20}, {20, 12}},
    {"full, then more", {32, 1, 7}, {32}},
    {"triples behind the end", {5, 0, 255, 9}, {5}},
    {"every triple at 255", std::vector<std::uint8_t>(GroupDef::kSpecs, 255), {32}},
};

TEST_F(StateRanges, DefinitionsHoldAtMost32VehiclesAndNothingBehindTheirEnd) {
    for (const DefinitionCase& c : kDefinitionCases) {
        GroupDef& stored = state.groupDefs[2];
        stored = GroupDef{};
        for (std::size_t i = 0; i < c.counts.size(); ++i) stored.specs[i] = UnitSpec{6, 61, c.counts[i]};

        const GroupDef& def = groupDefinition(state, 2);
        for (int i = 0; i < GroupDef::kSpecs; ++i) {
            const bool entry = i < static_cast<int>(c.used.size());
            const UnitSpec expected = entry ? UnitSpec{6, 61, c.used[i]} : UnitSpec{};
            EXPECT_EQ(def.specs[i].count, expected.count) << c.what << ", triple " << i;
            EXPECT_EQ(def.specs[i].vehicleType, expected.vehicleType) << c.what << ", triple " << i;
        }
    }
}

struct FightGroupCase {
    const char* what;
    std::uint8_t count;
    std::vector<int> handles;  // stored from the first entry on; the rest null
    std::vector<int> used;
};

const FightGroupCase kFightGroupCases[] = {
    {"written by spawns", 3, {7, 9, 12}, {7, 9, 12}},
    {"entries beyond the count are not looked at", 1, {7, 0, 9}, {7}},
    {"null entries leave the table", 4, {0, 7, 0, 9}, {7, 9}},
    {"a count above the table", 255, {7, 9}, {7, 9}},
    {"a full table and a count above it", 31, std::vector<int>(kFightGroups, 5),
     std::vector<int>(kFightGroups, 5)},
};

TEST_F(StateRanges, TheFightGroupTableHoldsNoNullHandleAndAtMost30) {
    for (const FightGroupCase& c : kFightGroupCases) {
        for (FightGroup& group : state.fightGroups) group.stubIndex = 0;
        for (std::size_t i = 0; i < c.handles.size(); ++i) state.fightGroups[i].stubIndex = c.handles[i];
        state.fightGroupCount = c.count;

        const int count = fightGroupCount(state);
        std::vector<int> used;
        for (int i = 0; i < count; ++i) used.push_back(state.fightGroups[i].stubIndex);
        EXPECT_EQ(used, c.used) << c.what;
    }
}

TEST_F(StateRanges, ALiveBitCountsOnlyBesideAHandle) {
    const struct {
        bool bitSet;
        int handle;
        bool live;
    } cases[] = {{true, 53, true}, {true, 0, false}, {false, 53, false}, {false, 0, false}};
    for (const auto& c : cases) {
        std::uint8_t bits = c.bitSet ? 0x21 : 0x01;
        Trigger trigger;
        trigger.stubIndex = c.handle;
        EXPECT_EQ(isLive(&bits, 5, trigger), c.live) << c.bitSet << " " << c.handle;
        // The bit follows the answer; the bits beside it stay.
        EXPECT_EQ(bits, c.live ? 0x21 : 0x01) << c.bitSet << " " << c.handle;
    }
}

TEST_F(StateRanges, StrikesOutsideTheShowerMeanItHasNoneLeft) {
    const struct {
        std::int32_t stored, used;
    } cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 10}, {11, 10}, {-1, 10}, {INT32_MIN, 10}};
    for (const auto& c : cases) {
        state.swarmStrikes = c.stored;
        EXPECT_EQ(swarmStrikes(state), c.used) << c.stored;
    }
}

TEST_F(StateRanges, AnEnemyThatIsNoComputerPlayerIsPickedAgain) {
    const struct {
        std::vector<bool> humans;
        std::int32_t stored, used;
    } cases[] = {
        {{true, false, false}, 0, 0},
        {{true, false, false}, 1, 1},
        {{true, false, false}, 2, 2},
        {{true, false, false}, 3, 0},
        {{true, false, false}, 8, 0},
        {{true, false, false}, -1, 0},
        {{true, false, false}, 0x40000000, 0},
        {{true, true, false}, 1, 0},
    };
    for (const auto& c : cases) {
        host().world.setPlayers(c.humans);
        state.enemyPlayer = c.stored;
        EXPECT_EQ(enemyPlayer(state), c.used) << c.stored;
    }
    // A host answering 100 players: player 50 lies past its table all the same.
    host().world.setPlayers({true, false});
    host().world.playerCount = 100;
    state.enemyPlayer = 50;
    EXPECT_EQ(enemyPlayer(state), 0);
}

// Type ids that no grp command can name end the list, like a count of 0: no letter for the
// vehicle or the second type, or letters that do not pair (C goes only with C).
TEST_F(StateRanges, UnitKindsWithoutLettersEndTheDefinition) {
    const struct {
        const char* what;
        UnitSpec second;  // stored after an LP3 and before an LP2
        std::vector<std::uint8_t> used;
    } cases[] = {
        {"letters", UnitSpec{7, 59, 2}, {3, 2, 2}},
        {"the pair C C", UnitSpec{4, 73, 1}, {3, 1, 2}},
        {"vehicle 200", UnitSpec{200, 61, 2}, {3}},
        {"second type 200", UnitSpec{6, 200, 2}, {3}},
        {"vehicle 0", UnitSpec{0, 61, 2}, {3}},
        {"vehicle C with second type L", UnitSpec{4, 61, 2}, {3}},
        {"vehicle T with second type C", UnitSpec{7, 73, 2}, {3}},
    };
    for (const auto& c : cases) {
        GroupDef& stored = state.groupDefs[4];
        stored = GroupDef{};
        stored.specs[0] = UnitSpec{6, 61, 3};
        stored.specs[1] = c.second;
        stored.specs[2] = UnitSpec{6, 61, 2};
        const GroupDef& def = groupDefinition(state, 4);
        for (int i = 0; i < GroupDef::kSpecs; ++i) {
            const std::uint8_t count = i < static_cast<int>(c.used.size()) ? c.used[i] : 0;
            EXPECT_EQ(def.specs[i].count, count) << c.what << ", triple " << i;
            if (count == 0) {
                EXPECT_EQ(def.specs[i].vehicleType, 0) << c.what << ", triple " << i;
            }
        }
    }
}

// A spawn location at a position that loc cannot store is cleared, as never set; what loc
// stores, set or reset, stays.
TEST_F(StateRanges, SpawnLocationsOutsideWhatLocStoresAreCleared) {
    const struct {
        std::int32_t x, y;
        std::uint8_t weight;
        bool kept;
    } cases[] = {
        {0, 0, 0, true},                      // never set
        {31, -1, 1, true},                    // loc 0,0
        {2147483647, 2147483646, 255, true},  // loc 2147483616,2147483647 255
        {41, 19, 0, true},                    // reset
        {0, 0, 3, false},
        {30, 5, 1, false},
        {INT32_MIN, 5, 1, false},
        {41, -2, 1, false},
        {41, 2147483647, 2, false},
        {INT32_MIN, INT32_MIN, 0, false},
    };
    for (const auto& c : cases) {
        SpawnLocation& stored = state.spawnLocations[6];
        stored.x = c.x;
        stored.y = c.y;
        stored.weight = c.weight;
        const SpawnLocation& used = spawnLocation(state, 6);
        EXPECT_EQ(used.x, c.kept ? c.x : 0) << c.x << "," << c.y;
        EXPECT_EQ(used.y, c.kept ? c.y : 0) << c.x << "," << c.y;
        EXPECT_EQ(used.weight, c.kept ? c.weight : 0) << c.x << "," << c.y;
    }
}

// A shower's target lies within 25 tiles of a building on the map: anything else is brought to
// the nearest such position.
TEST_F(StateRanges, ShowerTargetsStayNearTheMap) {
    const struct {
        std::int32_t x, y, usedX, usedY;
    } cases[] = {
        {50, 60, 50, 60},
        {6, -26, 6, -26},
        {5, -27, 6, -26},
        {INT32_MIN, INT32_MIN, 6, -26},
        {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
    };
    for (const auto& c : cases) {
        state.swarmTargets[3] = LOCATION(c.x, c.y);
        const LOCATION used = swarmTarget(state, 3);
        EXPECT_EQ(used.x, c.usedX) << c.x << "," << c.y;
        EXPECT_EQ(used.y, c.usedY) << c.x << "," << c.y;
    }
}

}  // namespace
