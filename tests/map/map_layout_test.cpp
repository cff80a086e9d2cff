// Where the painter puts marks and words: the units' shared marks and the labels' places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sim/map/map_formats.h"
#include "sim/map/map_labels.h"
#include "sim/map/map_unit_marks.h"
#include "tests/map/map_test_units.h"

namespace {

// Handles are given by the caller, so a test can check which units a mark holds.
sim::MapUnit unitAt(int handle, int type, int owner, int x, int y) {
    return {handle, map_test::unitOf(type, owner, x, y)};
}

// The scene holds units only, drawn in the level's frame. In the tests below, a one-unit mark has
// r 4.
std::vector<sim::UnitMark> marksOf(const std::vector<sim::MapUnit>& units) {
    sim::MapScene scene;
    scene.units = units;
    return sim::layoutUnitMarks(scene, sim::MapFrame(sim::kLevelMap), 4);
}

// The level's frame draws 3 pixels a tile; a mark for one unit is 8 pixels wide here.
TEST(UnitMarks, UnitsOfOneOwnerAndKindCloseTogetherShareAMarkWithRoomForTheirCount) {
    std::vector<sim::MapUnit> units;
    // Eleven units on one tile, then one 2 tiles away (6 pixels, under the mark's 8) and one 10
    // tiles away (30 pixels).
    for (int handle = 1; handle <= 11; ++handle) units.push_back(unitAt(handle, 6, 1, 100, 100));
    units.push_back(unitAt(12, 6, 1, 102, 100));  // closer than a mark's width: shares it
    units.push_back(unitAt(13, 6, 1, 110, 100));  // further: a mark of its own
    const std::vector<sim::UnitMark> marks = marksOf(units);
    // Twelve handles share the first mark, which grows for its count, and unit 13 gets a one-unit
    // mark of r 4.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].handles.size(), 12u);
    EXPECT_GT(marks[0].r, marks[1].r);
    EXPECT_EQ(marks[1].handles, std::vector<int>{13});
    EXPECT_EQ(marks[1].r, 4);
}

TEST(UnitMarks, OtherOwnersAndKindsCloseTogetherStandApartAndVehiclesAreDrawnLast) {
    // Units 1 and 5 share owner, type and tile, so they make one mark. The other four differ in
    // owner or type, giving five marks.
    const std::vector<sim::UnitMark> marks = marksOf({unitAt(1, 6, 1, 100, 100),
                                                      unitAt(2, 21, 1, 100, 100),
                                                      unitAt(3, 6, 0, 101, 100),
                                                      unitAt(4, 81, -1, 100, 101),
                                                      unitAt(5, 6, 1, 100, 100),
                                                      unitAt(6, 21, 0, 99, 99)});
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks.front().category, sim::UnitCategory::structure);
    EXPECT_EQ(marks.back().category, sim::UnitCategory::vehicle);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        for (std::size_t j = i + 1; j < marks.size(); ++j) {
            // Every pair of marks must be at least their two reaches apart, so no marks overlap
            // after being pushed apart.
            const double apart = std::hypot(marks[i].x - marks[j].x, marks[i].y - marks[j].y);
            EXPECT_GE(apart, sim::markReach(marks[i]) + sim::markReach(marks[j])) << i << " " << j;
        }
    }
}

TEST(LabelPlacer, TakesTheFirstFreeSideAndGivesUpWhenNoneIsLeft) {
    const sim::TextStyle style{10, sim::palette::kInk, false, sim::TextAnchor::start};
    struct Case {
        const char* what;
        std::vector<sim::PixelBox> taken;
        double x;  // the mark's middle; y is 100
        bool placed;
        sim::TextAnchor anchor;
    };
    const Case cases[] = {
        {"nothing in the way: right of the mark", {}, 100, true, sim::TextAnchor::start},
        {"a mark on the right: left of it", {{108, 90, 130, 110}}, 100, true,
         sim::TextAnchor::end},
        {"the map's right edge: left of the mark", {}, 290, true, sim::TextAnchor::end},
        {"right and left taken: above", {{108, 95, 130, 105}, {70, 95, 92, 105}}, 100, true,
         sim::TextAnchor::middle},
        {"everything round it taken", {{0, 0, 300, 300}}, 100, false, sim::TextAnchor::start},
    };
    for (const Case& c : cases) {
        // A fresh placer for each case, bounded by a 300 by 300 map, so no case sees another's
        // boxes.
        sim::LabelPlacer placer({0, 0, 300, 300});
        for (const sim::PixelBox& box : c.taken) placer.avoid(box);
        // A mark at x 290 leaves too little room on its right before the edge at 300, so the label
        // goes to its left.
        const auto spot = placer.place(c.x, 100, 8, "loc 1", style);
        // When every side is taken, place returns nothing rather than a spot that overlaps.
        ASSERT_EQ(spot.has_value(), c.placed) << c.what;
        if (spot) {
            EXPECT_EQ(spot->anchor, c.anchor) << c.what;
        }
    }
}

// Thirty fight groups spawned at one location: as many labels as find room stand on the map,
// the others are listed in the legend with their place; none is lost.
TEST(LabelPlacer, LabelsWithoutRoomAreListedInTheLegend) {
    sim::World world;
    for (int i = 0; i < 30; ++i) {
        const int group = world.addGroup(1);
        // Thirty one-unit groups on one tile, so their labels all compete for the same room.
        world.groups.at(group).members.insert(world.addUnit(map_test::unitOf(6, 1, 151, 79)));
    }
    const sim::MapScene scene = sim::buildMapScene(world, nullptr);
    const std::filesystem::path svg = std::filesystem::path(MAP_WORK) / "layout/crowded.svg";
    std::filesystem::create_directories(svg.parent_path());
    sim::writeSvgMap(scene, sim::MapFrame(scene.extent), svg);
    std::ifstream in(svg);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    int onTheMap = 0;
    int listed = 0;
    for (const sim::MapGroup& group : scene.groups) {
        const std::string words = "group:" + std::to_string(group.handle) + " (1 unit)";
        onTheMap += text.find(">" + words + "<") != std::string::npos;
        listed += text.find(">" + words + " at 120,80<") != std::string::npos;
    }
    EXPECT_GT(onTheMap, 0);
    EXPECT_GT(listed, 0);
    // The legend lists ten and counts the rest.
    const int more = 30 - onTheMap - std::min(listed, 10);
    // The legend lists at most ten of the labels left off the map, so with 22 left off it lists
    // ten.
    EXPECT_EQ(listed, std::min(10, 30 - onTheMap));
    EXPECT_NE(text.find(">Labels without room on the map:<"), std::string::npos);
    if (more > 0) {
        EXPECT_NE(text.find(">and " + std::to_string(more) + " more<"), std::string::npos);
    }
}

// A large game of many fight groups, a hundred at each of six places: only so many labels are
// tried, and the legend counts every one that is not on the map.
TEST(LabelPlacer, AMapTriesSoManyLabelsAndCountsTheRest) {
    constexpr int kGroups = 600;
    sim::World world;
    for (int i = 0; i < kGroups; ++i) {
        const int group = world.addGroup(1);
        // i % 6 * 40 spreads the groups over x 60, 100, 140, 180, 220 and 260, a hundred at each.
        world.joinGroup(world.addUnit(map_test::unitOf(6, 1, 60 + i % 6 * 40, 120)), group);
    }
    const sim::MapScene scene = sim::buildMapScene(world, nullptr);
    const std::string svg = sim::svgMap(scene, sim::MapFrame(scene.extent));
    std::size_t onTheMap = 0;
    std::size_t listed = 0;
    for (const sim::MapGroup& group : scene.groups) {
        const std::string words = ">group:" + std::to_string(group.handle) + " (1 unit)";
        onTheMap += svg.find(words + "<") != std::string::npos;
        listed += svg.find(words + " at ") != std::string::npos;
    }
    EXPECT_GT(onTheMap, 0u);
    // Labels on the map and labels listed together never exceed kMapLabelsTried, so with 600
    // groups most are only counted.
    EXPECT_LE(onTheMap + listed, sim::kMapLabelsTried);
    EXPECT_EQ(listed, 10u);
    const std::size_t more = kGroups - onTheMap - listed;
    EXPECT_NE(svg.find(">and " + std::to_string(more) + " more<"), std::string::npos) << more;
}

// A busy siege: six groups at one spawn location, 24 more crowding round another. Each
// location's label stands on the map before any group's; the six share one label.
TEST(LabelPlacer, SpawnLocationsAreLabelledBeforeTheGroupsThatCrowdThem) {
    sim::MapScene scene;
    scene.locations = {{0, 150, 80, 2}, {1, 200, 150, 1}};
    int handle = 100;
    const auto addGroup = [&](double x, double y, int units) {
        // Groups and units draw handles from one counter, so every handle is unique and a group's
        // handle never names a unit.
        scene.groups.push_back({++handle, 1, units, x, y});
        for (int i = 0; i < units; ++i) {
            scene.units.push_back({++handle, map_test::unitOf(6, 1, static_cast<int>(x),
                                                              static_cast<int>(y))});
        }
    };
    // Six groups at location 1 with 11 to 16 units, 81 units in all, which the shared label
    // counts.
    for (int i = 0; i < 6; ++i) addGroup(200, 150, 11 + i);
    for (int ring = 1; ring <= 3; ++ring) {
        for (int i = 0; i < 8; ++i) {
            const double angle = i * 3.14159265358979 / 4;
            // Three rings of eight groups, at radii 4.5, 9 and 13.5 round location 0.
            addGroup(150 + 4.5 * ring * std::cos(angle), 80 + 4.5 * ring * std::sin(angle), 3);
        }
    }
    const std::string svg = sim::svgMap(scene, sim::MapFrame(scene.extent));

    const auto onTheMap = [&](const std::string& words) {
        return svg.find(">" + words + "<") != std::string::npos;
    };
    const bool groupOnTheMap = svg.find(">group:") != std::string::npos;
    for (const char* location : {"loc 0, weight 2", "loc 1, weight 1"}) {
        SCOPED_TRACE(location);
        const bool leftOut = svg.find(">" + std::string(location) + " at ") != std::string::npos;
        // A location may be listed in the legend only if no group's label stands on the map, since
        // locations are placed first.
        EXPECT_FALSE(leftOut && groupOnTheMap) << "a group's label took the location's place";
        EXPECT_TRUE(onTheMap(location));
    }
    EXPECT_TRUE(onTheMap("loc 1: 6 groups, 81 units"));
    for (const sim::MapGroup& group : scene.groups) {
        // The groups at location 1 must have no label of their own; they are told in the
        // location's shared label.
        if (group.x != 200) continue;
        EXPECT_EQ(svg.find("group:" + std::to_string(group.handle)), std::string::npos);
    }
}

}  // namespace
