#include "sim/map/map_scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "mission/save_region.h"

namespace {

sim::UnitState unitAt(int x, int y) {
    sim::UnitState unit;
    unit.type = 1;
    unit.x = x;
    unit.y = y;
    return unit;
}

TEST(MapScene, GrowsOverWhatStandsWithinReachAndPinsWhatLiesBeyond) {
    struct Case {
        const char* what;
        std::vector<sim::TilePoint> units;
        sim::TileBox extent;
        int pinned;
    };
    const sim::TileBox level = sim::kLevelMap;
    const int reach = sim::kMapGrowth;
    const Case cases[] = {
        {"nothing", {}, level, 0},
        {"inside the level", {{100, 100}, {31, -1}, {286, 254}}, level, 0},
        {"just outside it", {{10, 300}}, {10, level.minY, level.maxX, 300}, 0},
        {"at the edge of reach",
         {{level.minX - reach, level.maxY + reach}},
         {level.minX - reach, level.minY, level.maxX, level.maxY + reach},
         0},
        {"one tile beyond reach", {{level.maxX + reach + 1, 100}}, level, 1},
        {"the ends of the number range", {{INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}}, level, 2},
    };
    for (const Case& c : cases) {
        sim::World world;
        for (const sim::TilePoint& point : c.units) world.addUnit(unitAt(point.x, point.y));
        const sim::MapScene scene = sim::buildMapScene(world, nullptr);
        EXPECT_EQ(scene.extent.minX, c.extent.minX) << c.what;
        EXPECT_EQ(scene.extent.minY, c.extent.minY) << c.what;
        EXPECT_EQ(scene.extent.maxX, c.extent.maxX) << c.what;
        EXPECT_EQ(scene.extent.maxY, c.extent.maxY) << c.what;
        EXPECT_EQ(scene.pinned, c.pinned) << c.what;
    }
}

TEST(MapScene, AStrikeWithOneEndBeyondReachGrowsOverTheOtherAndIsPinnedOnce) {
    sim::World world;
    world.strikes.push_back({sim::StrikeKind::storm, 0, 0, 400, INT_MAX, 0, 3, "chat"});
    const sim::MapScene scene = sim::buildMapScene(world, nullptr);
    EXPECT_EQ(scene.extent.minX, 0);
    EXPECT_EQ(scene.extent.maxY, 400);
    EXPECT_EQ(scene.pinned, 1);
}

TEST(MapScene, TheFramePinsTilesBeyondTheMapToItsEdge) {
    const sim::MapFrame frame(sim::kLevelMap);
    EXPECT_DOUBLE_EQ(frame.pixelX(INT_MAX), frame.pixelX(sim::kLevelMap.maxX));
    EXPECT_DOUBLE_EQ(frame.pixelY(INT_MIN), frame.pixelY(sim::kLevelMap.minY));
    EXPECT_LT(frame.pixelX(sim::kLevelMap.maxX), frame.mapRight());
    EXPECT_GT(frame.pixelY(sim::kLevelMap.minY), frame.mapTop());
    // A large map is drawn smaller, not larger.
    const sim::MapFrame wide({-10000, 0, 10000, 10});
    EXPECT_LE(wide.mapRight() - wide.mapLeft(), frame.mapRight() - frame.mapLeft());
}

class MapSceneRegion : public ::testing::Test {
protected:
    void put32(std::size_t offset, std::int32_t value) { std::memcpy(&region[offset], &value, 4); }
    std::size_t state(std::size_t field) const {
        return offsetof(SaveRegion, commandState) + field;
    }
    std::vector<unsigned char> region = std::vector<unsigned char>(kSaveRegionSize, 0);
};

TEST_F(MapSceneRegion, ReadsTheSetLocationsOnly) {
    const std::size_t locations = state(offsetof(CommandState, spawnLocations));
    put32(locations + 2 * sizeof(SpawnLocation), 71);
    put32(locations + 2 * sizeof(SpawnLocation) + 4, 59);
    region[locations + 2 * sizeof(SpawnLocation) + 8] = 200;
    put32(locations + 5 * sizeof(SpawnLocation), 90);  // weight 0: not set
    const sim::MapScene scene = sim::buildMapScene(sim::World(), region.data());
    ASSERT_EQ(scene.locations.size(), 1u);
    EXPECT_EQ(scene.locations[0].slot, 2);
    EXPECT_EQ(scene.locations[0].x, 71);
    EXPECT_EQ(scene.locations[0].y, 59);
    EXPECT_EQ(scene.locations[0].weight, 200);
}

TEST_F(MapSceneRegion, ShowsTheStrikesARunningShowerHasStillToMake) {
    const std::size_t strikes = state(offsetof(CommandState, swarmStrikes));
    const std::size_t flags = state(offsetof(CommandState, eventFlags));
    for (int i = 0; i < kSlots; ++i) {
        put32(state(offsetof(CommandState, swarmTargets)) + i * 8, 100 + i);
    }
    struct Case {
        std::uint8_t flags;
        std::int32_t made;
        std::size_t toCome;
    };
    // A damaged count reads as no strike made, or all of them.
    const Case cases[] = {{0, 3, 0}, {2, 1, 9}, {2, 9, 1}, {2, -5, 10}, {2, 200, 0}};
    for (const Case& c : cases) {
        region[flags] = c.flags;
        put32(strikes, c.made);
        const sim::MapScene scene = sim::buildMapScene(sim::World(), region.data());
        ASSERT_EQ(scene.showerTargets.size(), c.toCome) << c.made;
        if (c.toCome != 0) {
            EXPECT_EQ(scene.showerTargets.back().x, 109);
        }
    }
}

}  // namespace
