// PellanGame: messages, random numbers, units, beacons and the game-wide effects.
#include "host/kestrane.h"
#include "sim/game/host_call_scope.h"
#include "sim/game/host_session.h"

using sim::argList;
using sim::HostCallScope;
using sim::hostSession;
using sim::num;

namespace {

// `callLine` builds the call's trace line; it runs only while the trace is on.
template <typename CallLine>
void logMessage(sim::LoggedMessage message, const char* text, CallLine callLine) {
    sim::HostSession& host = hostSession();
    // A null text is logged as an empty string, so later readers of the log never meet a null.
    message.text = text != nullptr ? text : "";
    message.time = host.world.time;
    // Each message carries the world time and the module entry that was running when the module
    // sent it.
    message.source = host.moduleEntry;
    // The trace line is built only here, while tracing is on, so a message costs no string work
    // when the trace is off.
    if (host.trace.on()) host.trace.message(callLine(), message.text);
    host.messages.push_back(std::move(message));
}

// A call that only shows in the trace: the simulated world keeps nothing of it.
void traceEffect(const char* name, std::initializer_list<int> args) {
    HostCallScope scope;
    sim::Trace& trace = hostSession().trace;
    if (!trace.on()) return;
    std::string line = std::string("PellanGame::") + name + "(";
    // The arguments are joined by commas with no blank between them, in the order the call took
    // them.
    for (const int* arg = args.begin(); arg != args.end(); ++arg) {
        if (arg != args.begin()) line += ',';
        line += num(*arg);
    }
    trace.call(line + ")");
}

// The world keeps every disaster for `:show strikes` and the map.
void recordStrike(sim::StrikeKind kind, int x1, int y1, int x2, int y2, int strength) {
    HostCallScope scope;
    sim::HostSession& host = hostSession();
    // A meteor or quake is a single tile, so its callers pass that tile as both ends.
    host.world.strikes.push_back(
        sim::Strike{kind, host.world.time, x1, y1, x2, y2, strength, host.moduleEntry});
}

}  // namespace

void PellanGame::AddMessage(int pixelX, int pixelY, char* text, int recipient, int sound) {
    HostCallScope scope;
    sim::LoggedMessage message;
    message.x = pixelX;
    message.y = pixelY;
    message.recipient = recipient;
    message.sound = sound;
    // The lambda captures by reference and runs inside logMessage, while text and the arguments
    // are still alive.
    logMessage(message, text, [&] {
        return "PellanGame::AddMessage(" +
               argList({num(pixelX), num(pixelY), sim::textArg(text), num(recipient), num(sound)}) +
               ")";
    });
}

void PellanGame::AddMessage(Unit owner, char* text, int recipient, int sound) {
    HostCallScope scope;
    sim::LoggedMessage message;
    // A message on a unit leaves x and y unset; the unit's handle places it instead.
    message.onUnit = true;
    message.unit = owner.unitID;
    message.recipient = recipient;
    message.sound = sound;
    logMessage(message, text, [&] {
        return "PellanGame::AddMessage(" +
               argList(
                   {sim::unitText(owner.unitID), sim::textArg(text), num(recipient), num(sound)}) +
               ")";
    });
}

int PellanGame::CreateUnit(Unit& unit, map_id type, LOCATION where, int owner, map_id cargo,
                           int last) {
    HostCallScope scope;
    sim::HostSession& host = hostSession();
    int handle = 0;
    // When nextCreateUnitFails says so, no unit is added, the handle stays 0, the Unit gets 0 and
    // the call returns 0.
    if (!host.nextCreateUnitFails()) {
        sim::UnitState state;
        state.type = type;
        state.x = where.x;
        state.y = where.y;
        state.owner = owner;
        state.cargo = cargo;
        state.last = last;
        handle = host.world.addUnit(state);
    }
    unit.unitID = handle;
    if (host.trace.on())
        host.trace.call("PellanGame::CreateUnit(" +
                        argList({num(type), sim::locationText(where.x, where.y), num(owner),
                                 num(cargo), num(last)}) +
                        ") -> " + sim::unitText(handle));
    // The module sees 1 for a unit made and 0 for none; the handle itself reaches it only through
    // unit.unitID.
    return handle != 0 ? 1 : 0;
}

int PellanGame::CreateBeacon(map_id type, int x, int y, int a4, int a5, int a6) {
    HostCallScope scope;
    sim::HostSession& host = hostSession();
    sim::UnitState state;
    state.type = type;
    state.x = x;
    state.y = y;
    state.owner = -1;  // beacons belong to no player
    // Unlike CreateUnit, this call has no failing path, and it returns the handle itself rather
    // than 1 or 0.
    const int handle = host.world.addUnit(state);
    if (host.trace.on())
        host.trace.call("PellanGame::CreateBeacon(" +
                        argList({num(type), num(x), num(y), num(a4), num(a5), num(a6)}) + ") -> " +
                        sim::unitText(handle));
    return handle;
}

int PellanGame::CreateWallOrTube(int x, int y, int a3, map_id type) {
    HostCallScope scope;
    // Only the tile is kept; a3 and type show in the trace alone, and the call reports 1 every
    // time.
    hostSession().world.wallsAndTubes.push_back(sim::TilePoint{x, y});
    if (hostSession().trace.on())
        hostSession().trace.call("PellanGame::CreateWallOrTube(" +
                                 argList({num(x), num(y), num(a3), num(type)}) + ") -> 1");
    return 1;
}

int PellanGame::GetRand(int range) {
    HostCallScope scope;
    sim::HostSession& host = hostSession();
    // The draw uses the generator held in the world, so the random sequence belongs to the world's
    // state.
    const int value = host.rand.draw(range, host.world.generator);
    if (host.trace.on())
        host.trace.call("PellanGame::GetRand(" + num(range) + ") -> " + num(value));
    return value;
}

int PellanGame::NoPlayers() {
    HostCallScope scope;
    const int count = hostSession().world.playerCount;
    // This is traced as a query, so it shows only while query tracing is on, not merely tracing.
    if (hostSession().trace.queriesOn())
        hostSession().trace.query("PellanGame::NoPlayers() -> " + num(count));
    return count;
}

void PellanGame::SetMeteor(int x, int y, int magnitude) {
    // No scope is held across the two calls: recordStrike and traceEffect each take their own. The
    // strike is recorded even when tracing is off.
    recordStrike(sim::StrikeKind::meteor, x, y, x, y, magnitude);
    traceEffect("SetMeteor", {x, y, magnitude});
}

void PellanGame::SetEarthquake(int x, int y, int magnitude) {
    recordStrike(sim::StrikeKind::quake, x, y, x, y, magnitude);
    traceEffect("SetEarthquake", {x, y, magnitude});
}

void PellanGame::SetLightning(int x1, int y1, int magnitude, int x2, int y2) {
    // Lightning keeps both ends; its strength comes third in the call but is stored as the
    // strike's strength.
    recordStrike(sim::StrikeKind::storm, x1, y1, x2, y2, magnitude);
    traceEffect("SetLightning", {x1, y1, magnitude, x2, y2});
}

void PellanGame::SetTornado(int x1, int y1, int magnitude, int x2, int y2, int a6) {
    recordStrike(sim::StrikeKind::vortex, x1, y1, x2, y2, magnitude);
    // a6 is not stored with the strike; it shows in the trace alone.
    traceEffect("SetTornado", {x1, y1, magnitude, x2, y2, a6});
}

void PellanGame::FreeMoraleLevel(int player) {
    traceEffect("FreeMoraleLevel", {player});
}

void PellanGame::ForceMoraleOK(int player) {
    traceEffect("ForceMoraleOK", {player});
}

void PellanGame::SetDaylightEverywhere(int on) {
    traceEffect("SetDaylightEverywhere", {on});
}

void PellanGame::SetDaylightMoves(int on) {
    traceEffect("SetDaylightMoves", {on});
}
