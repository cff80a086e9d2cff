#include "sim/unit_listing.h"

#include <gtest/gtest.h>

#include "sim/scenario_error.h"

namespace {

TEST(UnitListing, TakesAnOwnerAndAKindInEitherOrder) {
    const sim::UnitFilter both = sim::parseUnitFilter({"structures", "0"});
    EXPECT_EQ(both.owner, 0);
    EXPECT_EQ(both.category, sim::UnitCategory::structure);
    const sim::UnitFilter noOwner = sim::parseUnitFilter({"-1"});
    EXPECT_EQ(noOwner.owner, -1);
    EXPECT_FALSE(noOwner.category.has_value());
    EXPECT_EQ(sim::parseUnitFilter({"vehicle"}).category, sim::UnitCategory::vehicle);
}

TEST(UnitListing, RefusesWhatNamesNoOwnerOrKind) {
    const std::vector<std::vector<std::string>> bad = {
        {"8"}, {"-2"}, {"1x"}, {"tanks"}, {"0", "1"}, {"vehicles", "beacons"},
        {"0", "vehicles", "0"},
    };
    for (const auto& words : bad) {
        EXPECT_THROW(sim::parseUnitFilter(words), sim::ScenarioError) << words[0];
    }
}

TEST(UnitListing, NamesTheKindsItKnowsAndCountsWhatPasses) {
    sim::World world;
    sim::UnitState truck;
    truck.type = 1;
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
        sim::describeUnits(world, sim::parseUnitFilter({"vehicles"}));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "unit:1 truck vehicle type 1 (0,0) owner 0");
    EXPECT_EQ(lines[1], "unit:2 LP vehicle type 6 (0,0) owner 1 cargo 61");
    EXPECT_EQ(lines[2], "unit:3 vehicle type 6 (0,0) owner 1 cargo 67");
    EXPECT_EQ(lines[3], "3 of 3 units");
}

}  // namespace
