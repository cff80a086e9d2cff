// The module's handles to host objects: plain 4-byte values. Their special members are not
// traced; what they do to the host object is.
#include "host/kestrane.h"
#include "sim/game/host_call_scope.h"
#include "sim/game/host_session.h"

using sim::HostCallScope;
using sim::hostSession;

// A default location is the tile 0,0, not the -1,-1 that Location gives for a unit that is gone.
LOCATION::LOCATION() : x(0), y(0) {}
LOCATION::LOCATION(int x, int y) : x(x), y(y) {}
LOCATION& LOCATION::operator=(const LOCATION& other) {
    x = other.x;
    y = other.y;
    return *this;
}

Unit::Unit() : unitID(0) {}
// Copying a Unit copies only its handle, so both copies name the same unit in the world.
Unit& Unit::operator=(const Unit& other) {
    unitID = other.unitID;
    return *this;
}
// Destroying a handle leaves the world's unit in place; only DoSelfDestruct removes it.
Unit::~Unit() {}

namespace {

// This returns a pointer into world.units, or null when the handle names no unit. Each caller uses
// it at once.
sim::UnitState* liveUnit(int handle) {
    auto& units = hostSession().world.units;
    const auto found = units.find(handle);
    return found == units.end() ? nullptr : &found->second;
}

}  // namespace

void Unit::DoSetLights(int on) {
    HostCallScope scope;
    if (hostSession().trace.on())
        hostSession().trace.call(sim::unitText(unitID) + ".DoSetLights(" + sim::num(on) + ")");
    // A handle that names no live unit is still traced, but changes nothing.
    if (sim::UnitState* unit = liveUnit(unitID)) unit->lights = on;
}

void Unit::DoSelfDestruct() {
    HostCallScope scope;
    if (hostSession().trace.on())
        hostSession().trace.call(sim::unitText(unitID) + ".DoSelfDestruct()");
    hostSession().world.removeUnit(unitID);
}

LOCATION Unit::Location() {
    HostCallScope scope;
    // A unit that is gone stands nowhere on the map.
    const sim::UnitState* unit = liveUnit(unitID);
    const int x = unit != nullptr ? unit->x : -1;
    const int y = unit != nullptr ? unit->y : -1;
    if (hostSession().trace.queriesOn())
        hostSession().trace.query(sim::unitText(unitID) + ".Location() -> " +
                                  sim::locationText(x, y));
    return LOCATION(x, y);
}

void Unit::SetTruckCargo(Truck_Cargo kind, int amount) {
    HostCallScope scope;
    if (hostSession().trace.on())
        hostSession().trace.call(sim::unitText(unitID) + ".SetTruckCargo(" +
                                 sim::argList({sim::num(kind), sim::num(amount)}) + ")");
    if (sim::UnitState* unit = liveUnit(unitID)) {
        unit->truckKind = kind;
        unit->truckAmount = amount;
    }
}

ScStub::ScStub() : stubIndex(0) {}
ScStub& ScStub::operator=(const ScStub& other) {
    stubIndex = other.stubIndex;
    return *this;
}
ScStub::~ScStub() {}

void ScStub::Destroy() {
    HostCallScope scope;
    sim::HostSession& host = hostSession();
    // The kind is read before removeStub runs, so the trace name and the count update still know
    // what the handle named.
    const auto kind = host.world.kindOf(stubIndex);
    // A handle that names no trigger or group (0, or never handed out) is shown as a stub.
    std::string name = "stub:" + sim::num(stubIndex);
    if (kind == sim::ObjectKind::trigger) name = sim::triggerText(stubIndex);
    if (kind == sim::ObjectKind::group) name = sim::groupText(stubIndex);
    if (host.trace.on()) host.trace.call(name + ".Destroy()");
    host.world.removeStub(stubIndex);
    if (kind == sim::ObjectKind::group) {
        // Only a group's removal moves the alive count. The logged count is the size of
        // world.groups after removeStub, e.g. 3 groups with one destroyed logs 2.
        host.log.groupCount(host.world.time, static_cast<int>(host.world.groups.size()));
    }
}

Trigger::Trigger() {}
Trigger& Trigger::operator=(const Trigger& other) {
    stubIndex = other.stubIndex;
    return *this;
}
Trigger::~Trigger() {}

ScGroup::ScGroup() {}
ScGroup& ScGroup::operator=(const ScGroup& other) {
    stubIndex = other.stubIndex;
    return *this;
}
ScGroup::~ScGroup() {}

void ScGroup::TakeUnit(Unit unit) {
    HostCallScope scope;
    if (hostSession().trace.on())
        hostSession().trace.call(sim::groupText(stubIndex) + ".TakeUnit(" +
                                 sim::unitText(unit.unitID) + ")");
    sim::World& world = hostSession().world;
    // The unit's tile is read after joinGroup, and the taking is logged only when both the unit
    // and the group exist.
    world.joinGroup(unit.unitID, stubIndex);
    const auto taken = world.units.find(unit.unitID);
    if (taken != world.units.end() && world.groups.count(stubIndex) != 0) {
        hostSession().log.unitTaken(stubIndex, taken->second.x, taken->second.y);
    }
}

FightGroup::FightGroup() {}
FightGroup& FightGroup::operator=(const FightGroup& other) {
    stubIndex = other.stubIndex;
    return *this;
}
FightGroup::~FightGroup() {}

void FightGroup::DoAttackEnemy() {
    HostCallScope scope;
    if (hostSession().trace.on())
        hostSession().trace.call(sim::groupText(stubIndex) + ".DoAttackEnemy()");
    auto& groups = hostSession().world.groups;
    const auto found = groups.find(stubIndex);
    // A handle that names no group is traced but changes nothing.
    if (found != groups.end()) found->second.attacking = true;
}
