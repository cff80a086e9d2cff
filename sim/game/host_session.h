// The one simulated host that the host functions act on: the world, the trace, and what a
// scenario arranged for the calls to come.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sim/game/game_log.h"
#include "sim/game/random.h"
#include "sim/text/trace.h"
#include "sim/game/world.h"

namespace sim {

struct LoggedMessage {
    bool onUnit = false;
    int x = 0;  // pixel position of a message at a place
    int y = 0;
    int unit = 0;
    std::string text;
    int recipient = -1;
    int sound = 0;
    std::int64_t time = 0;  // the game time when the module sent it
    std::string source;     // what the module was running for: "chat" or the export the host called
};

using ChatReceiver = void (*)(char const* text, int player);

class HostSession {
public:
    World world;
    Trace trace;
    RandSource rand;
    DelayMode delayMode = DelayMode::random;
    // `--defend T` / `:defend T`: each tick, the units of fight groups made T ticks ago or
    // earlier are removed; 0 is off, the game as the module alone plays it.
    std::int64_t defendAfter = 0;
    std::vector<LoggedMessage> messages;
    GameLog log;  // the timeline's notes of the game being played
    ChatReceiver chatReceiver = nullptr;
    // What the module is running for now: "chat" or the export the host called; empty when the
    // host calls nothing.
    std::string moduleEntry;

    // Starts over with a new world whose generators start from seed; keeps the trace settings.
    void reset(std::uint32_t seed);

    // A new world for the next game, as between two missions: the players chosen for the game
    // and the generators go on, everything else starts over.
    void newGame();

    // `:fail CreateUnit N`: the N-th CreateUnit call from now is refused.
    void planCreateUnitFailure(int nth);
    // Counts one CreateUnit call and tells whether it is to be refused.
    bool nextCreateUnitFails();

private:
    std::int64_t createUnitCalls_ = 0;
    std::set<std::int64_t> createUnitFailures_;
};

// The simulated host that the host functions of the module's interface act on.
HostSession& hostSession();

}  // namespace sim
