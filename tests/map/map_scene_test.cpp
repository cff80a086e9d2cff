/*
 * Checks how buildMapScene frames a world and an optional save region. The extent starts from the
 * level map, grows over beacons outside it, and closes in to a window of at least 64 tiles round
 * the vehicles. Units and strike ends more than kMapGrowth past the level are pinned rather than
 * framed. Beacons outside the window and strikes before a chosen time are dropped but counted, and
 * a long strike history is drawn partly as dots. From the region it reads the set spawn locations
 * and the shower targets still to come, and MapFrame clamps far tiles to the map's edge.
 */
#include "sim/map/map_scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "mission/core/save_region.h"
#include "sim/map/map_formats.h"
#include "sim/map/map_picture.h"
#include "sim/map/map_strike_places.h"
#include "sim/text/region_bytes.h"
#include "tests/map/map_test_units.h"

namespace {

// Owner 0, and by default type 1, which the unit helper's range puts among the vehicles.
sim::UnitState unitAt(int x, int y, int type = 1) { return map_test::unitOf(type, 0, x, y); }

// The lowest type the unit helper counts as a beacon.
constexpr int kBeacon = 81;

TEST(MapScene, ZoomsToWhatStandsWithinReachWithAMarginAndPinsWhatLiesBeyond) {
    struct Unit {
        int x;
        int y;
        int type;
    };
    struct Case {
        const char* what;
        std::vector<Unit> units;
        sim::TileBox extent;
        int pinned;
    };
    const sim::TileBox level = sim::kLevelMap;
    const int reach = sim::kMapGrowth;
    // A lone vehicle at 100,100 gives 69..132 on each axis: 64 tiles, with 31 below it and 32
    // above. Near a side of the level the window slides inward, so a vehicle at 10,300 gets 10..73
    // and 237..300. Beacons never close the window in; they only stretch the level over
    // themselves.
    const Case cases[] = {
        {"nothing: the level", {}, level, 0},
        {"beacons only: the level", {{100, 100, kBeacon}, {31, -1, kBeacon}}, level, 0},
        {"beacons only, one outside: the level grown over it",
         {{10, 300, kBeacon}},
         {10, level.minY, level.maxX, 300},
         0},
        {"one vehicle: the least span round it", {{100, 100, 1}}, {69, 69, 132, 132}, 0},
        {"one vehicle in the level's corner: moved into the level",
         {{31, -1, 1}},
         {31, -1, 94, 62},
         0},
        {"across the level: no margin past it", {{31, -1, 1}, {286, 254, 1}}, level, 0},
        {"just outside the level: the margin stops at the vehicle",
         {{10, 300, 1}},
         {10, 237, 73, 300},
         0},
        {"at the edge of reach",
         {{level.minX - reach, level.maxY + reach, 1}},
         {level.minX - reach, level.maxY + reach - 63, level.minX - reach + 63,
          level.maxY + reach},
         0},
        {"one tile beyond reach", {{level.maxX + reach + 1, 100, 1}}, level, 1},
        {"the ends of the number range", {{INT_MIN, INT_MAX, 1}, {INT_MAX, INT_MIN, 1}}, level, 2},
    };
    // Each case starts from a fresh world, so the units of one case never reach the next.
    for (const Case& c : cases) {
        sim::World world;
        for (const Unit& unit : c.units) world.addUnit(unitAt(unit.x, unit.y, unit.type));
        const sim::MapScene scene = sim::buildMapScene(world, nullptr);
        EXPECT_EQ(scene.extent.minX, c.extent.minX) << c.what;
        EXPECT_EQ(scene.extent.minY, c.extent.minY) << c.what;
        EXPECT_EQ(scene.extent.maxX, c.extent.maxX) << c.what;
        EXPECT_EQ(scene.extent.maxY, c.extent.maxY) << c.what;
        EXPECT_EQ(scene.pinned, c.pinned) << c.what;
        // Pinned units are still listed in the scene; only their place in the frame changes.
        EXPECT_EQ(scene.units.size(), c.units.size()) << c.what;
    }
}

// The vehicle at 100,100 sets the window to 69..132. The beacon at 110,90 falls inside it and is
// kept. The beacon at 250,200 lies past 132 and the one at 40,10 lies below 69, so both are
// dropped. Dropped beacons are counted apart from pinned units.
TEST(MapScene, BeaconsOutsideTheZoomedViewAreLeftOutAndCounted) {
    sim::World world;
    world.addUnit(unitAt(100, 100));
    const int near = world.addUnit(unitAt(110, 90, kBeacon));
    world.addUnit(unitAt(250, 200, kBeacon));
    world.addUnit(unitAt(40, 10, kBeacon));
    const sim::MapScene scene = sim::buildMapScene(world, nullptr);
    ASSERT_EQ(scene.units.size(), 2u);
    // Units keep the order they were added in, so the near beacon is the second one listed.
    EXPECT_EQ(scene.units[1].handle, near);
    EXPECT_EQ(scene.beaconsLeftOut, 2);
    EXPECT_EQ(scene.pinned, 0);
}

// The storm runs from 0,400 to a point at x INT_MAX. The near end stretches the frame, and the
// strike is pinned once, not once for each end.
TEST(MapScene, AStrikeWithOneEndBeyondReachGrowsOverTheOtherAndIsPinnedOnce) {
    sim::World world;
    world.strikes.push_back({sim::StrikeKind::storm, 0, 0, 400, INT_MAX, 0, 3, "chat"});
    const sim::MapScene scene = sim::buildMapScene(world, nullptr);
    EXPECT_TRUE(scene.extent.contains(0, 400));
    EXPECT_EQ(scene.pinned, 1);
}

// A long game's map from a time on: the earlier strikes are left out, and the legend says how
// many.
TEST(MapScene, StrikesBeforeTheChosenTimeAreLeftOutAndCounted) {
    sim::World world;
    for (const std::int64_t time : {0, 99, 100, 250}) {
        world.strikes.push_back({sim::StrikeKind::meteor, time, 100, 100, 100, 100, 1, "chat"});
    }
    // Strikes at times 0 and 99 fall before the chosen time 100. The ones at 100 and 250 stay, so
    // the first kept strike is the one at exactly 100.
    const sim::MapScene scene = sim::buildMapScene(world, nullptr, 100);
    ASSERT_EQ(scene.strikes.size(), 2u);
    EXPECT_EQ(scene.strikes.front().time, 100);
    EXPECT_EQ(scene.strikesBefore, 2u);
    const std::string svg = sim::svgMap(scene, sim::MapFrame(scene.extent));
    EXPECT_NE(svg.find(">2 earlier strikes left out (before 100)<"), std::string::npos);
    // The legend's strike count covers only the strikes drawn.
    EXPECT_NE(svg.find(">2 strikes<"), std::string::npos);
    EXPECT_EQ(svg.find(">meteor @99<"), std::string::npos);
}

// A long game's map: the latest strikes each with its mark and words, the earlier ones as one
// dot a place, counted in the legend; a game of no more strikes than that is drawn as before.
TEST(MapScene, EarlierStrikesOfALongGameAreDotsOnePlaceEach) {
    // Builds a map from `earlier` meteors on one tile, at times 0 up to earlier-1, followed by
    // kStrikesInFull quakes with later times. The quakes are therefore always the latest strikes.
    const auto mapOf = [](std::size_t earlier) {
        sim::World world;
        std::int64_t time = 0;
        for (std::size_t i = 0; i < earlier; ++i) {
            world.strikes.push_back(
                {sim::StrikeKind::meteor, time++, 100, 100, 100, 100, 1, "chat"});
        }
        for (std::size_t i = 0; i < sim::kStrikesInFull; ++i) {
            // Ten quakes to a row, 20 tiles apart from 40,40, so each quake gets its own place.
            const int x = 40 + static_cast<int>(i % 10) * 20;
            const int y = 40 + static_cast<int>(i / 10) * 20;
            world.strikes.push_back({sim::StrikeKind::quake, time++, x, y, x, y, 1, "chat"});
        }
        return sim::svgMapPicture(world, nullptr);
    };
    const auto occurrences = [](const std::string& text, const std::string& part) {
        std::size_t found = 0;
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++found;
        }
        return found;
    };
    // The fill used for the dots of earlier strikes; it is matched as text in the SVG.
    const std::string dotColour = "#c47854";

    const std::string full = mapOf(0);
    EXPECT_EQ(occurrences(full, dotColour), 0u);
    EXPECT_EQ(full.find("earlier strike"), std::string::npos);

    const std::string summarised = mapOf(30);
    // All 30 earlier meteors share the tile 100,100, so they make a single dot.
    EXPECT_EQ(occurrences(summarised, dotColour), 2u);  // the place, and the legend's sample
    EXPECT_NE(summarised.find(">130 strikes<"), std::string::npos);
    EXPECT_NE(summarised.find(">30 earlier strikes as dots, the latest 100 in full<"),
              std::string::npos);
    EXPECT_EQ(summarised.find("meteor @"), std::string::npos);
    // Summarising adds two paths over the full map and drops every meteor label.
    EXPECT_EQ(occurrences(summarised, "<path"), occurrences(full, "<path") + 2);
}

// Tiles past the extent are drawn on its edge tile. The edge tile itself still lies strictly
// inside the map area.
TEST(MapScene, TheFramePinsTilesBeyondTheMapToItsEdge) {
    const sim::MapFrame frame(sim::kLevelMap);
    EXPECT_DOUBLE_EQ(frame.pixelX(INT_MAX), frame.pixelX(sim::kLevelMap.maxX));
    EXPECT_DOUBLE_EQ(frame.pixelY(INT_MIN), frame.pixelY(sim::kLevelMap.minY));
    EXPECT_LT(frame.pixelX(sim::kLevelMap.maxX), frame.mapRight());
    EXPECT_GT(frame.pixelY(sim::kLevelMap.minY), frame.mapTop());
    // A large map is drawn smaller, not larger.
    const sim::MapFrame wide({-10000, 0, 10000, 10});
    // Here the extent is 20000 tiles wide.
    EXPECT_LE(wide.mapRight() - wide.mapLeft(), frame.mapRight() - frame.mapLeft());
}

// Works on a zeroed save region. put32 copies values in native byte order through memcpy, so the
// bytes need no alignment.
class MapSceneRegion : public ::testing::Test {
protected:
    void put32(unsigned char* at, std::int32_t value) { std::memcpy(at, &value, 4); }
    unsigned char* location(int slot) {
        return sim::partAt(region.data(), saved::kSpawnLocations, slot);
    }
    std::vector<unsigned char> region = std::vector<unsigned char>(kSaveRegionSize, 0);
};

// A location counts as set only when its weight byte is nonzero. Slot 5 has an x but weight 0, so
// it is skipped.
TEST_F(MapSceneRegion, ReadsTheSetLocationsOnly) {
    put32(sim::partAt(location(2), saved::kLocationX), 71);
    put32(sim::partAt(location(2), saved::kLocationY), 59);
    *sim::partAt(location(2), saved::kLocationWeight) = 200;
    put32(sim::partAt(location(5), saved::kLocationX), 90);  // weight 0: not set
    const sim::MapScene scene = sim::buildMapScene(sim::World(), region.data());
    ASSERT_EQ(scene.locations.size(), 1u);
    EXPECT_EQ(scene.locations[0].slot, 2);
    EXPECT_EQ(scene.locations[0].x, 71);
    EXPECT_EQ(scene.locations[0].y, 59);
    EXPECT_EQ(scene.locations[0].weight, 200);
}

TEST_F(MapSceneRegion, ShowsTheStrikesARunningShowerHasStillToMake) {
    // Target i gets x 100+i, so the last of the ten targets reads 109.
    for (int i = 0; i < kSlots; ++i) {
        put32(sim::partAt(sim::partAt(region.data(), saved::kSwarmTargets, i), saved::kTargetX),
              100 + i);
    }
    struct Case {
        std::uint8_t flags;
        std::int32_t made;
        std::size_t toCome;
    };
    // A damaged count reads as no strike made, or all of them.
    const Case cases[] = {{0, 3, 0}, {2, 1, 9}, {2, 9, 1}, {2, -5, 10}, {2, 200, 0}};
    for (const Case& c : cases) {
        *sim::partAt(region.data(), saved::kEventFlags) = c.flags;
        put32(sim::partAt(region.data(), saved::kSwarmStrikes), c.made);
        const sim::MapScene scene = sim::buildMapScene(sim::World(), region.data());
        ASSERT_EQ(scene.showerTargets.size(), c.toCome) << c.made;
        if (c.toCome != 0) {
            EXPECT_EQ(scene.showerTargets.back().x, 109);
        }
    }
}

}  // namespace
