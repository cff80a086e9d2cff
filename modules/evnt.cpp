#include "modules/evnt.h"

#include <cstdint>
#include <new>
#include <ostream>

#include "command/interaction.h"
#include "message/report.h"
#include "message/text_scan.h"
#include "mission/core/reloaded.h"
#include "modules/state_ranges.h"

namespace qvn {

namespace {

// The one Evnt module; not saved, set anew at every library load.
Evnt* currentEvnt = nullptr;
KESTRANE_RELOADED(currentEvnt);

}  // namespace

Evnt::Evnt(CommandState* state, const char* eventCallback, const char* swarmCallback,
           const SurvivorGroup* survivorGroups, std::int32_t survivorGroupCount)
    : state(state),
      eventCallback(eventCallback),
      swarmCallback(swarmCallback),
      survivorGroups(survivorGroups),
      survivorGroupCount(survivorGroupCount) {
    currentEvnt = this;
}

Evnt::~Evnt() {
    if (currentEvnt == this) currentEvnt = nullptr;
}

Evnt* Evnt::instance() {
    return currentEvnt;
}

// "evnt" fires an event now; "evnt N" sets a timer of N, "evnt N,M" one of N to M.
void Evnt::execute(const char* args, ::BasicSControl&) {
    if (isEmptyText(args)) {
        fireRandomEvent();
        return;
    }
    const char* cursor = args;
    std::uint32_t delayMin = 0;
    if (!readNumber(&cursor, delayMin)) return;
    std::uint32_t delayMax = 0;
    if (*cursor == ',') {
        ++cursor;
        if (!readNumber(&cursor, delayMax)) return;
    }
    if (*cursor != '\0') {
        reportInvalidParameterList();
        return;
    }
    // The host's timers take signed delays: a longer one, or one typed with a minus sign, would
    // reach them as a negative delay.
    if (!acceptDelays(delayMin, delayMax)) {
        reportInvalidParameter();
        return;
    }
    armEventTimer(createEventTimer(delayMin, delayMax), delayMin, delayMax);
}

void Evnt::interact(int op, int) {
    switch (op) {
    case inopReset:
        stopEventTimer();
        state->eventDelayMin = 0;
        state->eventDelayMax = 0;
        break;
    case inopStop:
        stopEventTimer();
        break;
    case inopStart: {
        const EventDelays delays = eventDelays(*state);
        if (delays.min == 0) break;
        armEventTimer(createEventTimer(delays.min, delays.max), delays.min, delays.max);
        break;
    }
    case inopSave: {
        // A timer never set writes nothing; a stopped one is set and then stopped again.
        const EventDelays delays = eventDelays(*state);
        if (delays.min == 0) break;
        commandOutput() << "evnt " << delays.min;
        if (delays.max != 0) commandOutput() << ',' << delays.max;
        commandOutput() << '\n';
        if (!isEventTimerLive()) commandOutput() << "stop evnt\n";
        break;
    }
    default:
        reportNotSupported(op);
    }
}

int Evnt::request(int op) {
    return refuseRequest(op);
}

Trigger Evnt::createEventTimer(std::uint32_t delayMin, std::uint32_t delayMax) const {
    if (delayMax == 0) return CreateTimeTrigger(1, 0, static_cast<int>(delayMin), eventCallback);
    return CreateTimeTrigger(1, 0, static_cast<int>(delayMin), static_cast<int>(delayMax),
                             eventCallback);
}

// The new timer exists before the old one goes, so a command that fails leaves a running timer
// as it was.
void Evnt::armEventTimer(const Trigger& timer, std::uint32_t delayMin, std::uint32_t delayMax) {
    stopEventTimer();
    state->eventTimer = timer;
    setBit(&state->eventFlags, eventTimerLive);
    state->eventDelayMin = delayMin;
    state->eventDelayMax = delayMax;
}

bool Evnt::isEventTimerLive() {
    return isLive(&state->eventFlags, eventTimerLive, state->eventTimer);
}

void Evnt::stopEventTimer() {
    if (!isEventTimerLive()) return;
    state->eventTimer.Destroy();
    clearBit(&state->eventFlags, eventTimerLive);
}

}  // namespace qvn

// The exports that the module's timers call. Nothing may leave them into the host: an event
// that runs out of memory is dropped, as the dispatcher drops such a command.
extern "C" {

void EventTimeCallback() {
    try {
        if (qvn::Evnt* events = qvn::Evnt::instance()) events->fireRandomEvent();
    } catch (const std::bad_alloc&) {
    }
}

void EventSwarmCallback() {
    if (qvn::Evnt* events = qvn::Evnt::instance()) events->strikeShower();
}

}  // extern "C"
