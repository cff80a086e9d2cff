/*
 * Tests parseUnitListing, which takes an optional owner and an optional unit kind in either order,
 * and describeUnits, which turns a World into one line per unit that passes the listing and a
 * closing count line.
 */
#include "sim/views/unit_listing.h"
#include "sim/scenario/scenario_syntax.h"

#include <gtest/gtest.h>

#include "sim/text/scenario_error.h"

namespace {

// Kinds are taken in plural or singular, and -1 is accepted as an owner; with no kind word given,
// category is left empty.
TEST(UnitListing, TakesAnOwnerAndAKindInEitherOrder) {
    const sim::UnitListing both = sim::parseUnitListing({"structures", "0"});
    EXPECT_EQ(both.owner, 0);
    EXPECT_EQ(both.category, sim::UnitCategory::structure);
    const sim::UnitListing noOwner = sim::parseUnitListing({"-1"});
    EXPECT_EQ(noOwner.owner, -1);
    EXPECT_FALSE(noOwner.category.has_value());
    EXPECT_EQ(sim::parseUnitListing({"vehicle"}).category, sim::UnitCategory::vehicle);
}

TEST(UnitListing, RefusesWhatNamesNoOwnerOrKind) {
    // 8 and -2 fall outside the accepted owners and tanks is no kind; two owners, two kinds or a
    // repeated owner are refused too.
    const std::vector<std::vector<std::string>> bad = {
        {"8"}, {"-2"}, {"1x"}, {"tanks"}, {"0", "1"}, {"vehicles", "beacons"},
        {"0", "vehicles", "0"},
    };
    for (const auto& words : bad) {
        EXPECT_THROW(sim::parseUnitListing(words), sim::ScenarioError) << words[0];
    }
}

// The three units get handles 1 to 3 in the order added; the kind word in each line is checked for
// a type the listing knows by name, a type known by its cargo's group letter, and one with
// neither.
TEST(UnitListing, NamesTheKindsItKnowsAndCountsWhatPasses) {
    sim::World world;
    sim::UnitState truck;
    truck.type = 1;
    truck.x = 41;
    truck.y = 19;
    sim::UnitState attacker;
    attacker.type = 6;
    attacker.cargo = 61;
    attacker.owner = 1;
    sim::UnitState unlettered = attacker;
    unlettered.cargo = 67;  // no group letter names this second type
    world.addUnit(truck);
    world.addUnit(attacker);
    world.addUnit(unlettered);
    const std::vector<std::string> lines =
        sim::describeUnits(world, sim::parseUnitListing({"vehicles"}));
    // Three vehicle lines and one count line, giving how many units passed out of all units.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "unit:1 truck vehicle type 1 at 10,20 (tile 41,19) owner 0");
    EXPECT_EQ(lines[1], "unit:2 LP vehicle type 6 at -31,1 (tile 0,0) owner 1 cargo 61");
    EXPECT_EQ(lines[2], "unit:3 vehicle type 6 at -31,1 (tile 0,0) owner 1 cargo 67");
    EXPECT_EQ(lines[3], "3 of 3 units");
}

}  // namespace
