/*
 * Keeps the simulated game's state: units, fight groups and triggers. All of them take handles
 * from one shared sequence starting at 1, so a handle identifies its kind. Units are filed in two
 * indexes, by owner and type and by owner and category, and in a unit-to-group map; addUnit,
 * removeUnit, joinGroup and leaveGroup keep these in step. Each trigger carries a due time, and
 * the earliest one is cached; changes to triggers reset the cache. Callers advance time, collect
 * dueTriggers and call afterFiring for each.
 */
#include "sim/game/world.h"

#include <algorithm>
#include <limits>

namespace sim {

namespace {

// A live time trigger that has not spent its one firing.
bool canFire(const TriggerState& trigger) {
    return trigger.kind != TriggerKind::operational && trigger.enabled != 0 && !trigger.spent;
}

}  // namespace

const char* strikeKindName(StrikeKind kind) {
    switch (kind) {
    case StrikeKind::storm: return "storm";
    case StrikeKind::vortex: return "vortex";
    case StrikeKind::quake: return "quake";
    case StrikeKind::meteor: return "meteor";
    }
    return "?";
}

UnitCategory unitCategory(int type) {
    // Ids 1 to 15 are vehicles, 16 to 80 structures, 81 and up beacons; 0 and negatives fall to
    // other.
    if (type >= 1 && type <= 15) return UnitCategory::vehicle;
    if (type >= 16 && type <= 80) return UnitCategory::structure;
    if (type >= 81) return UnitCategory::beacon;
    return UnitCategory::other;
}

World::World(std::uint32_t seed) : generator(seed), delayGenerator(seed) {
    // A new world has two players, the first one human.
    setPlayers({true, false});
}

void World::setPlayers(const std::vector<bool>& humans) {
    // Entries beyond the slots are cut off, and slots past the count are never human.
    playerCount = static_cast<int>(std::min<std::size_t>(humans.size(), kPlayerSlots));
    for (int i = 0; i < kPlayerSlots; ++i) {
        players[i].human = i < playerCount && humans[i];
    }
}

PlayerState* World::player(int index) {
    if (index < 0 || index >= kPlayerSlots) return nullptr;
    return &players[index];
}

int World::issue(ObjectKind kind) {
    issued_.push_back(kind);
    // The handle is the count of objects issued so far, so the first is 1 and 0 is never a handle.
    // Handles are not reused after removal.
    return static_cast<int>(issued_.size());
}

std::optional<ObjectKind> World::kindOf(int handle) const {
    if (handle < 1 || handle > static_cast<int>(issued_.size())) return std::nullopt;
    return issued_[handle - 1];
}

int World::addUnit(const UnitState& unit) {
    const int handle = issue(ObjectKind::unit);
    units[handle] = unit;
    unitsByOwnerAndType_.file({unit.owner, unit.type}, handle);
    unitsByOwnerAndCategory_.file({unit.owner, unitCategory(unit.type)}, handle);
    return handle;
}

bool World::removeUnit(int handle) {
    const auto found = units.find(handle);
    if (found == units.end()) return false;
    const UnitState& unit = found->second;
    // The keys are recomputed from the stored unit, the same way addUnit filed it.
    unitsByOwnerAndType_.unfile({unit.owner, unit.type}, handle);
    unitsByOwnerAndCategory_.unfile({unit.owner, unitCategory(unit.type)}, handle);
    units.erase(found);
    // Group membership goes last; leaveGroup does nothing for a unit in no group.
    leaveGroup(handle);
    return true;
}

void World::joinGroup(int unit, int group) {
    const auto joined = groups.find(group);
    // An unknown unit or group leaves everything unchanged. A unit already in another group moves
    // out of it first.
    if (units.count(unit) == 0 || joined == groups.end()) return;
    leaveGroup(unit);
    joined->second.members.insert(unit);
    groupOfUnit_[unit] = group;
    groupsHoldingUnits_.insert(group);
}

int World::groupOf(int unit) const {
    const auto found = groupOfUnit_.find(unit);
    return found != groupOfUnit_.end() ? found->second : 0;
}

void World::leaveGroup(int unit) {
    const auto found = groupOfUnit_.find(unit);
    if (found == groupOfUnit_.end()) return;
    std::set<int>& members = groups.at(found->second).members;
    members.erase(unit);
    // A group that loses its last member drops out of the set that defeatGroupsOlderThan walks.
    if (members.empty()) groupsHoldingUnits_.erase(found->second);
    groupOfUnit_.erase(found);
}

int World::addTrigger(const TriggerState& trigger, int firstDelay) {
    const int handle = issue(ObjectKind::trigger);
    TriggerState& stored = triggers[handle] = trigger;
    // The due time counts from now: firstDelay 30 at time 100 gives 130.
    stored.due = time + firstDelay;
    stored.spent = false;
    earliestDue_.reset();
    return handle;
}

int World::restoreTrigger(const TriggerState& trigger) {
    const int handle = issue(ObjectKind::trigger);
    // A restored trigger keeps the due time and spent flag it was saved with.
    triggers[handle] = trigger;
    earliestDue_.reset();
    return handle;
}

int World::addGroup(int owner) {
    const int handle = issue(ObjectKind::group);
    GroupState& group = groups[handle];
    group.owner = owner;
    group.made = time;
    return handle;
}

void World::defeatGroupsOlderThan(std::int64_t after) {
    for (auto held = groupsHoldingUnits_.begin(); held != groupsHoldingUnits_.end();) {
        GroupState& group = groups.at(*held);
        // A group made at 100 with after 50 is kept at time 149 and defeated at 150.
        if (time - group.made < after) {
            ++held;
            continue;
        }
        // Erased here first. When removing its last unit makes leaveGroup erase the group again,
        // that erase finds nothing, so held stays valid.
        held = groupsHoldingUnits_.erase(held);
        // Taken out first: removing a unit would change the set being walked.
        std::set<int> members;
        members.swap(group.members);
        for (int unit : members) removeUnit(unit);
    }
}

bool World::removeStub(int handle) {
    if (triggers.erase(handle) > 0) {
        earliestDue_.reset();
        return true;
    }
    const auto found = groups.find(handle);
    if (found == groups.end()) return false;
    // The removed group's units stay in the world but belong to no group.
    for (int unit : found->second.members) groupOfUnit_.erase(unit);
    groupsHoldingUnits_.erase(handle);
    groups.erase(found);
    return true;
}

std::int64_t World::earliestDue() const {
    if (!earliestDue_) {
        // With no trigger able to fire, the answer is the largest int64, which no game time
        // reaches.
        std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
        for (const auto& entry : triggers) {
            if (canFire(entry.second)) earliest = std::min(earliest, entry.second.due);
        }
        earliestDue_ = earliest;
    }
    return *earliestDue_;
}

bool World::isDue(int handle) const {
    const auto found = triggers.find(handle);
    return found != triggers.end() && canFire(found->second) && found->second.due <= time;
}

std::vector<int> World::dueTriggers() const {
    std::vector<int> due;
    for (const auto& entry : triggers) {
        if (isDue(entry.first)) due.push_back(entry.first);
    }
    // The map gives handle order, and the stable sort by due time keeps that order among triggers
    // due together.
    std::stable_sort(due.begin(), due.end(), [this](int a, int b) {
        return triggers.at(a).due < triggers.at(b).due;
    });
    return due;
}

void World::afterFiring(int handle, DelayMode mode) {
    const auto found = triggers.find(handle);
    if (found == triggers.end()) return;
    TriggerState& trigger = found->second;
    // Operational triggers are left as they are.
    if (trigger.kind == TriggerKind::operational) return;
    earliestDue_.reset();
    // A one-shot trigger is marked spent and stays stored, never firing again.
    if (trigger.once != 0) {
        trigger.spent = true;
        return;
    }
    // A random trigger draws a fresh delay at each firing, and a fixed one reuses minDelay, its
    // one delay. The next due time counts from now, not from the old due time.
    const int delay = trigger.kind == TriggerKind::randomTime
                          ? chooseDelay(trigger.minDelay, trigger.maxDelay, mode, delayGenerator)
                          : trigger.minDelay;
    trigger.due = time + delay;
}

int World::nextUnitOfType(int owner, int type, int after) const {
    return unitsByOwnerAndType_.next({owner, type}, after);
}

int World::nextUnitOfCategory(int owner, UnitCategory category, int after) const {
    return unitsByOwnerAndCategory_.next({owner, category}, after);
}

int World::nextGroupMember(int group, int after) const {
    const auto found = groups.find(group);
    // An unknown group has no members, so the answer is 0.
    return found != groups.end() ? firstAfter(found->second.members, after) : 0;
}

}  // namespace sim
