// Triggers and fight groups that the module asks the host to make.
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
Trigger makeTrigger(sim::TriggerState state, int firstDelay, CallLine callLine) {
    // Every trigger gets its handle from World::addTrigger, which sets it due firstDelay ticks
    // after the current game time.
    sim::HostSession& host = hostSession();
    Trigger trigger;
    trigger.stubIndex = host.world.addTrigger(state, firstDelay);
    // The trace line is built only when the trace is on, so untraced runs never format the
    // arguments.
    if (host.trace.on()) host.trace.call(callLine() + " -> " + sim::triggerText(trigger.stubIndex));
    return trigger;
}

sim::TriggerState timeTrigger(sim::TriggerKind kind, int enabled, int once, int minDelay,
                              int maxDelay, char const* callback) {
    sim::TriggerState state;
    state.kind = kind;
    state.enabled = enabled;
    state.once = once;
    state.minDelay = minDelay;
    state.maxDelay = maxDelay;
    // A null callback is stored as an empty name.
    state.callback = callback != nullptr ? callback : "";
    return state;
}

}  // namespace

Trigger CreateTimeTrigger(int enabled, int once, int delay, char const* callback) {
    HostCallScope scope;
    // A fixed-time trigger keeps its one delay as both bounds and is first due after exactly that
    // delay: delay 30 at time 100 makes it due at 130.
    return makeTrigger(
        timeTrigger(sim::TriggerKind::fixedTime, enabled, once, delay, delay, callback), delay,
        [&] {
            return "CreateTimeTrigger(" +
                   argList({num(enabled), num(once), num(delay), sim::textArg(callback)}) + ")";
        });
}

Trigger CreateTimeTrigger(int enabled, int once, int minDelay, int maxDelay, char const* callback) {
    HostCallScope scope;
    sim::HostSession& host = hostSession();
    // The first delay comes from the world's delay generator, not the one behind GetRand, so
    // making random triggers leaves GetRand's values unchanged. Under the min or max delay mode it
    // is just that bound.
    const int firstDelay =
        sim::chooseDelay(minDelay, maxDelay, host.delayMode, host.world.delayGenerator);
    return makeTrigger(
        timeTrigger(sim::TriggerKind::randomTime, enabled, once, minDelay, maxDelay, callback),
        firstDelay, [&] {
            return "CreateTimeTrigger(" +
                   argList({num(enabled), num(once), num(minDelay), num(maxDelay),
                            sim::textArg(callback)}) +
                   ")";
        });
}

Trigger CreateOperationalTrigger(int a1, int a2, int a3, map_id a4, int a5, compare_mode a6,
                                 char const* callback) {
    HostCallScope scope;
    sim::TriggerState state;
    state.kind = sim::TriggerKind::operational;
    state.operationalArgs = {a1, a2, a3, a4, a5, a6};
    state.callback = callback != nullptr ? callback : "";
    // An operational trigger starts with delay 0, but the world's firing checks pass over
    // operational triggers, so time never makes it fire.
    return makeTrigger(state, 0, [&] {
        return "CreateOperationalTrigger(" +
               argList(
                   {num(a1), num(a2), num(a3), num(a4), num(a5), num(a6), sim::textArg(callback)}) +
               ")";
    });
}

FightGroup CreateFightGroup(_Player player) {
    HostCallScope scope;
    sim::HostSession& host = hostSession();
    FightGroup group;
    group.stubIndex = host.world.addGroup(player.playerNum);
    // The log records the new group under the module entry that made it, then the group count
    // including it.
    host.log.groupMade(host.world.time, host.moduleEntry, group.stubIndex);
    host.log.groupCount(host.world.time, static_cast<int>(host.world.groups.size()));
    if (host.trace.on())
        host.trace.call("CreateFightGroup(Player[" + num(player.playerNum) + "]) -> " +
                        sim::groupText(group.stubIndex));
    return group;
}
