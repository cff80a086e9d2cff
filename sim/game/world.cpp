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
    if (type >= 1 && type <= 15) return UnitCategory::vehicle;
    if (type >= 16 && type <= 80) return UnitCategory::structure;
    if (type >= 81) return UnitCategory::beacon;
    return UnitCategory::other;
}

World::World(std::uint32_t seed) : generator(seed), delayGenerator(seed) {
    setPlayers({true, false});
}

void World::setPlayers(const std::vector<bool>& humans) {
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
    const int handle = nextHandle_++;
    issued_[handle] = kind;
    return handle;
}

std::optional<ObjectKind> World::kindOf(int handle) const {
    const auto found = issued_.find(handle);
    if (found == issued_.end()) return std::nullopt;
    return found->second;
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
    unitsByOwnerAndType_.unfile({unit.owner, unit.type}, handle);
    unitsByOwnerAndCategory_.unfile({unit.owner, unitCategory(unit.type)}, handle);
    units.erase(found);
    leaveGroup(handle);
    return true;
}

void World::joinGroup(int unit, int group) {
    const auto joined = groups.find(group);
    if (units.count(unit) == 0 || joined == groups.end()) return;
    leaveGroup(unit);
    joined->second.members.insert(unit);
}

int World::groupOf(int unit) const {
    for (const auto& [handle, group] : groups) {
        if (group.members.count(unit) > 0) return handle;
    }
    return 0;
}

void World::leaveGroup(int unit) {
    const int held = groupOf(unit);
    if (held != 0) groups.at(held).members.erase(unit);
}

int World::addTrigger(const TriggerState& trigger, int firstDelay) {
    const int handle = issue(ObjectKind::trigger);
    TriggerState& stored = triggers[handle] = trigger;
    stored.due = time + firstDelay;
    stored.spent = false;
    earliestDue_.reset();
    return handle;
}

int World::addGroup(int owner) {
    const int handle = issue(ObjectKind::group);
    groups[handle].owner = owner;
    return handle;
}

bool World::removeStub(int handle) {
    if (triggers.erase(handle) > 0) {
        earliestDue_.reset();
        return true;
    }
    return groups.erase(handle) > 0;
}

std::int64_t World::earliestDue() const {
    if (!earliestDue_) {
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
    std::stable_sort(due.begin(), due.end(), [this](int a, int b) {
        return triggers.at(a).due < triggers.at(b).due;
    });
    return due;
}

void World::afterFiring(int handle, DelayMode mode) {
    const auto found = triggers.find(handle);
    if (found == triggers.end()) return;
    TriggerState& trigger = found->second;
    if (trigger.kind == TriggerKind::operational) return;
    earliestDue_.reset();
    if (trigger.once != 0) {
        trigger.spent = true;
        return;
    }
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
    return found != groups.end() ? firstAfter(found->second.members, after) : 0;
}

}  // namespace sim
