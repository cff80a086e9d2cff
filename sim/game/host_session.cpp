/*
 * Holds the one simulated host. reset replaces everything but the trace, and newGame carries the
 * player setup and both generators into a fresh world. CreateUnit refusals are planned by call
 * number.
 */
#include "sim/game/host_session.h"

namespace sim {

void HostSession::reset(std::uint32_t seed) {
    world = World(seed);
    rand = RandSource();
    delayMode = DelayMode::random;
    defendAfter = 0;
    messages.clear();
    log.startGame(0);
    chatReceiver = nullptr;
    createUnitCalls_ = 0;
    createUnitFailures_.clear();
}

void HostSession::newGame() {
    World next;
    next.generator = world.generator;
    next.delayGenerator = world.delayGenerator;
    next.playerCount = world.playerCount;
    for (int i = 0; i < kPlayerSlots; ++i) {
        next.players[i].human = world.players[i].human;
        next.players[i].difficulty = world.players[i].difficulty;
    }
    world = std::move(next);
    log.startGame(messages.size());
}

void HostSession::planCreateUnitFailure(int nth) {
    // The plan is stored as an absolute call number: with 4 calls counted, nth 2 refuses the 6th
    // call, and erasing it on use refuses that call only once.
    createUnitFailures_.insert(createUnitCalls_ + nth);
}

bool HostSession::nextCreateUnitFails() {
    ++createUnitCalls_;
    return createUnitFailures_.erase(createUnitCalls_) > 0;
}

HostSession& hostSession() {
    static HostSession session;
    return session;
}

}  // namespace sim
