#include "sim/game/world.h"

#include <gtest/gtest.h>

namespace {

sim::TriggerState timeTrigger(int delay, int once, const char* callback) {
    sim::TriggerState trigger;
    trigger.minDelay = delay;
    trigger.maxDelay = delay;
    trigger.once = once;
    trigger.callback = callback;
    return trigger;
}

TEST(World, EveryObjectKindSharesOneHandleCounterFromOne) {
    sim::World world;
    EXPECT_EQ(world.addUnit(sim::UnitState{}), 1);
    EXPECT_EQ(world.addTrigger(timeTrigger(5, 0, "A"), 5), 2);
    EXPECT_EQ(world.addGroup(1), 3);
    EXPECT_EQ(world.addUnit(sim::UnitState{}), 4);
    EXPECT_EQ(world.kindOf(2), sim::ObjectKind::trigger);
    EXPECT_EQ(world.kindOf(3), sim::ObjectKind::group);
    EXPECT_FALSE(world.kindOf(0).has_value());
    EXPECT_FALSE(world.kindOf(5).has_value());
    // A removed object keeps its kind, and its number is not handed out again.
    world.removeStub(2);
    EXPECT_EQ(world.kindOf(2), sim::ObjectKind::trigger);
    EXPECT_EQ(world.addUnit(sim::UnitState{}), 5);
}

TEST(World, DueTriggersFireByDueTimeThenHandle) {
    sim::World world;
    const int late = world.addTrigger(timeTrigger(3, 0, "Late"), 3);
    const int first = world.addTrigger(timeTrigger(2, 0, "First"), 2);
    const int second = world.addTrigger(timeTrigger(2, 0, "Second"), 2);
    world.time = 1;
    EXPECT_TRUE(world.dueTriggers().empty());
    world.time = 3;  // all three are due; the two made for time 2 come first, in handle order
    EXPECT_EQ(world.dueTriggers(), (std::vector<int>{first, second, late}));
}

TEST(World, RepeatingTriggersComeBackOnceTriggersGoInert) {
    sim::World world;
    const int repeating = world.addTrigger(timeTrigger(4, 0, "R"), 4);
    const int once = world.addTrigger(timeTrigger(4, 1, "O"), 4);
    world.time = 4;
    world.afterFiring(repeating, sim::DelayMode::random);
    world.afterFiring(once, sim::DelayMode::random);
    EXPECT_EQ(world.triggers.at(repeating).due, 8);
    EXPECT_TRUE(world.triggers.at(once).spent);
    world.time = 100;
    EXPECT_EQ(world.dueTriggers(), std::vector<int>{repeating});
}

TEST(World, RandomDelayTriggersTakeANewDelayAfterEachFiring) {
    sim::World world;
    sim::TriggerState trigger = timeTrigger(10, 0, "R");
    trigger.kind = sim::TriggerKind::randomTime;
    trigger.maxDelay = 20;
    const int handle = world.addTrigger(trigger, 10);
    world.time = 10;
    world.afterFiring(handle, sim::DelayMode::max);
    EXPECT_EQ(world.triggers.at(handle).due, 30);
    world.time = 30;
    world.afterFiring(handle, sim::DelayMode::min);
    EXPECT_EQ(world.triggers.at(handle).due, 40);
}

TEST(World, DestroyedDisabledAndOperationalTriggersAreNeverDue) {
    sim::World world;
    const int destroyed = world.addTrigger(timeTrigger(1, 0, "D"), 1);
    sim::TriggerState disabled = timeTrigger(1, 0, "X");
    disabled.enabled = 0;
    world.addTrigger(disabled, 1);
    sim::TriggerState operational;
    operational.kind = sim::TriggerKind::operational;
    world.addTrigger(operational, 0);
    EXPECT_TRUE(world.removeStub(destroyed));
    world.time = 50;
    EXPECT_TRUE(world.dueTriggers().empty());
}

// A tick looks at the triggers only when one is due: every change of a trigger must move the
// earliest due time along, never leave a stale one behind.
TEST(World, TheEarliestDueTimeFollowsEveryTriggerChange) {
    sim::World world;
    world.time = 1000;
    EXPECT_FALSE(world.hasDueTriggers());
    world.time = 0;
    const int repeating = world.addTrigger(timeTrigger(5, 0, "R"), 5);
    world.time = 4;
    EXPECT_FALSE(world.hasDueTriggers());
    world.time = 5;
    EXPECT_TRUE(world.hasDueTriggers());
    world.afterFiring(repeating, sim::DelayMode::random);  // due again at 10
    EXPECT_FALSE(world.hasDueTriggers());

    const int early = world.addTrigger(timeTrigger(2, 1, "E"), 2);  // due at 7
    world.time = 7;
    EXPECT_TRUE(world.hasDueTriggers());
    world.afterFiring(early, sim::DelayMode::random);  // spent
    EXPECT_FALSE(world.hasDueTriggers());
    const int late = world.addTrigger(timeTrigger(1, 0, "L"), 1);  // due at 8
    world.time = 8;
    EXPECT_TRUE(world.hasDueTriggers());
    world.removeStub(late);
    EXPECT_FALSE(world.hasDueTriggers());

    // A saved game carries the answer along with the triggers.
    world.time = 10;
    const sim::World saved = world;
    world.removeStub(repeating);
    EXPECT_FALSE(world.hasDueTriggers());
    EXPECT_TRUE(saved.hasDueTriggers());
}

TEST(World, UnitsLeaveTheirGroupWhenRemovedMovedAndWhenTheGroupGoes) {
    sim::World world;
    sim::UnitState vehicle;
    vehicle.type = 5;
    vehicle.owner = 1;
    const int a = world.addUnit(vehicle);
    const int b = world.addUnit(vehicle);
    const int c = world.addUnit(vehicle);
    const int group = world.addGroup(1);
    const int other = world.addGroup(1);
    world.joinGroup(c, group);
    world.joinGroup(a, group);
    world.joinGroup(b, group);
    EXPECT_EQ(world.nextGroupMember(group, 0), a);
    EXPECT_EQ(world.nextGroupMember(group, a), b);
    EXPECT_EQ(world.nextGroupMember(group, b), c);
    EXPECT_EQ(world.nextGroupMember(group, c), 0);
    EXPECT_TRUE(world.removeUnit(a));
    EXPECT_EQ(world.nextGroupMember(group, 0), b);
    world.joinGroup(b, other);
    EXPECT_EQ(world.nextGroupMember(group, 0), c);
    EXPECT_EQ(world.nextGroupMember(other, 0), b);
    EXPECT_TRUE(world.removeStub(group));
    EXPECT_EQ(world.groupOf(c), 0);
    EXPECT_EQ(world.groupOf(b), other);
    EXPECT_EQ(world.nextGroupMember(group, 0), 0);
    EXPECT_FALSE(world.removeUnit(a));
}

// Every handle an enumeration yields after `after`, walked as the host's enumerators walk.
template <typename Next>
std::vector<int> walkFrom(int after, Next next) {
    std::vector<int> handles;
    for (int handle = next(after); handle != 0; handle = next(handle)) handles.push_back(handle);
    return handles;
}

// What an enumeration must yield: the live units that pass `accept`, after `after`, by handle.
template <typename Accept>
std::vector<int> unitsFrom(const sim::World& world, int after, Accept accept) {
    std::vector<int> handles;
    for (const auto& [handle, unit] : world.units) {
        if (handle > after && accept(unit)) handles.push_back(handle);
    }
    return handles;
}

// The enumerations by owner and type and by owner and category, from every starting handle
// (removed ones too, as when an enumerated unit is destroyed on the way), yield what a walk
// over all units finds.
void expectEnumerationsMatchTheUnits(const sim::World& world, int lastHandle) {
    const int owners[] = {-1, 0, 1, 7};
    const int types[] = {0, 1, 5, 15, 16, 30, 80, 81, 200};
    const sim::UnitCategory categories[] = {sim::UnitCategory::vehicle,
                                            sim::UnitCategory::structure,
                                            sim::UnitCategory::beacon, sim::UnitCategory::other};
    for (int after = 0; after <= lastHandle + 1; ++after) {
        for (const int owner : owners) {
            for (const int type : types) {
                const auto ofType = [&](int h) { return world.nextUnitOfType(owner, type, h); };
                const auto hasType = [&](const sim::UnitState& unit) {
                    return unit.owner == owner && unit.type == type;
                };
                EXPECT_EQ(walkFrom(after, ofType), unitsFrom(world, after, hasType))
                    << "owner " << owner << ", type " << type << ", after " << after;
            }
            for (const sim::UnitCategory category : categories) {
                const auto ofCategory = [&](int h) {
                    return world.nextUnitOfCategory(owner, category, h);
                };
                const auto inCategory = [&](const sim::UnitState& unit) {
                    return unit.owner == owner && sim::unitCategory(unit.type) == category;
                };
                EXPECT_EQ(walkFrom(after, ofCategory), unitsFrom(world, after, inCategory))
                    << "owner " << owner << ", category " << static_cast<int>(category)
                    << ", after " << after;
            }
        }
    }
}

// The index behind the enumerations follows every unit made and removed, and a saved game's
// copy goes its own way.
TEST(World, EnumerationsByOwnerAndKindFollowEveryUnitMadeAndRemoved) {
    sim::World world;
    std::vector<int> made;
    auto make = [&](int owner, int type) {
        sim::UnitState unit;
        unit.owner = owner;
        unit.type = type;
        made.push_back(world.addUnit(unit));
    };
    for (const int type : {1, 30, 5, 81, 30, 0, 15, 16, 80, 200, 5, 30}) {
        make(type % 2, type);
        make(type == 81 ? -1 : 7, type);
    }
    world.addGroup(1);  // a handle that is no unit, among those of the units
    for (std::size_t i = 0; i < made.size(); i += 3) ASSERT_TRUE(world.removeUnit(made[i]));
    EXPECT_FALSE(world.removeUnit(made[0]));
    expectEnumerationsMatchTheUnits(world, made.back());

    const sim::World saved = world;
    for (std::size_t i = 1; i < made.size(); i += 3) world.removeUnit(made[i]);
    make(0, 30);
    make(1, 5);
    expectEnumerationsMatchTheUnits(world, made.back());
    expectEnumerationsMatchTheUnits(saved, made.back());
    EXPECT_NE(saved.units.size(), world.units.size());

    // Every unit gone: nothing is left for any enumeration.
    for (const int handle : made) world.removeUnit(handle);
    expectEnumerationsMatchTheUnits(world, made.back());
}

TEST(World, UnitCategoriesFollowTheTypeNumber) {
    EXPECT_EQ(sim::unitCategory(1), sim::UnitCategory::vehicle);
    EXPECT_EQ(sim::unitCategory(15), sim::UnitCategory::vehicle);
    EXPECT_EQ(sim::unitCategory(16), sim::UnitCategory::structure);
    EXPECT_EQ(sim::unitCategory(80), sim::UnitCategory::structure);
    EXPECT_EQ(sim::unitCategory(81), sim::UnitCategory::beacon);
    EXPECT_EQ(sim::unitCategory(0), sim::UnitCategory::other);
}

}  // namespace
