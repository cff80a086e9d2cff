// The map's stamp: the same for the same picture, another after any change the map draws.
#include "sim/map/map_stamp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mission/core/save_region.h"
#include "sim/map/map_picture.h"
#include "sim/text/region_bytes.h"
#include "tests/map/map_test_units.h"

namespace {

// Sets up a human and a computer player, a vehicle of owner 1 at 100,100 in a group, one quake,
// and game time 40. The region is left zeroed. Each Game built this way draws the same map, so one
// untouched Game can be compared against a changed copy for each case.
struct Game {
    sim::World world;
    std::vector<unsigned char> region = std::vector<unsigned char>(kSaveRegionSize, 0);
    int unit = 0;
    int group = 0;

    Game() {
        world.setPlayers({true, false});
        unit = world.addUnit(map_test::unitOf(6, 1, 100, 100));
        group = world.addGroup(1);
        world.joinGroup(unit, group);
        world.strikes.push_back({sim::StrikeKind::quake, 5, 120, 90, 120, 90, 2, "chat"});
        world.time = 40;
    }
    // The stamp reads the same world and region that svg() draws.
    std::string stamp() const { return sim::mapStamp(world, region.data()); }
    std::string svg() const { return sim::svgMapPicture(world, region.data()); }
};

TEST(MapStamp, ChangesWithWhatTheMapDrawsAndWithNothingElse) {
    struct Case {
        const char* what;
        std::function<void(Game&)> change;
        bool drawn;
    };
    // The last two changes touch state the map does not draw, so neither the picture nor the stamp
    // may change for them.
    const Case cases[] = {
        {"nothing", [](Game&) {}, false},
        {"the game time", [](Game& g) { ++g.world.time; }, true},
        {"a unit moved", [](Game& g) { ++g.world.units.at(g.unit).x; }, true},
        {"a unit of another owner",
         [](Game& g) { g.world.units.at(g.unit).owner = 0; }, true},
        {"a unit more", [](Game& g) { g.world.addUnit(map_test::unitOf(21, 0, 90, 90)); }, true},
        {"the unit left its group",
         [](Game& g) { g.world.joinGroup(g.unit, g.world.addGroup(1)); }, true},
        {"a strike more",
         [](Game& g) {
             g.world.strikes.push_back({sim::StrikeKind::storm, 30, 50, 50, 80, 60, 1, "chat"});
         },
         true},
        {"a wall", [](Game& g) { g.world.wallsAndTubes.push_back({70, 70}); }, true},
        {"a player's side", [](Game& g) { g.world.players[1].human = true; }, true},
        {"a spawn location set",
         [](Game& g) {
             // Sets the x of the first spawn location. The weight of 1 is what makes the location
             // count as set.
             unsigned char* at = sim::partAt(g.region.data(), saved::kSpawnLocations);
             const std::int32_t x = 60;
             std::memcpy(sim::partAt(at, saved::kLocationX), &x, 4);
             *sim::partAt(at, saved::kLocationWeight) = 1;
         },
         true},
        {"a player's ore", [](Game& g) { g.world.players[0].ore = 500; }, false},
        {"a trigger", [](Game& g) { g.world.addTrigger({}, 100); }, false},
    };
    const Game before;
    for (const Case& c : cases) {
        Game after;
        c.change(after);
        // Both checks must agree with `drawn`: the stamp changes exactly when the SVG does, for
        // each case here.
        EXPECT_EQ(after.svg() != before.svg(), c.drawn) << c.what;
        EXPECT_EQ(after.stamp() != before.stamp(), c.drawn) << c.what;
    }
}

}  // namespace
