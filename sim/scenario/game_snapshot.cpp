// The runner's snapshot and restore: a game put back as it was, the way `:load` puts a saved
// game back (the module loaded afresh and given the region), with what a saved game leaves out.
#include <algorithm>
#include <cstring>

#include "sim/game/host_call_scope.h"
#include "sim/scenario/scenario_runner.h"
#include "sim/text/scenario_error.h"

namespace sim {

GameSnapshot ScenarioRunner::snapshot() {
    if (paused_) throw ScenarioError("a game is kept between two lines, not in a paused one");
    HostCallScope scope;
    GameSnapshot kept;
    kept.host = host_;
    kept.host.trace = Trace();
    kept.game.build = moduleName_;
    kept.game.world = std::move(kept.host.world);
    kept.host.world = World();
    kept.moduleLoaded = module_.loaded();
    if (kept.moduleLoaded) {
        kept.moduleTicked = module_.ticked();
        const MissionModule::Region region = module_.region(false);
        if (region.bytes != nullptr) {
            kept.game.region.assign(region.bytes, region.bytes + region.size);
            kept.game.hasRegion = true;
        }
    }
    kept.saves = saves_;
    kept.gameStarted = gameStarted_;
    kept.freshStarts = freshStarts_;
    kept.logClears = logClears_;
    kept.commandFiles = commandFiles_;
    return kept;
}

void ScenarioRunner::restore(const GameSnapshot& snapshot) {
    if (snapshot.game.build != moduleName_) {
        throw ScenarioError("a game of " + snapshot.game.build + " cannot come back under " +
                            moduleName_);
    }
    HostCallScope scope;
    // What the module says and calls while it is brought back is no part of the game.
    const Trace trace = host_.trace;
    host_.trace.setSink(nullptr);
    module_.unload();
    host_ = snapshot.host;
    host_.world = snapshot.game.world;
    host_.chatReceiver = nullptr;  // bound again by the module's load
    if (snapshot.moduleLoaded) {
        module_.load();
        const MissionModule::Region region = module_.region(false);
        const auto giveRegion = [&] {
            if (!snapshot.game.hasRegion || region.bytes == nullptr) return;
            std::memcpy(region.bytes, snapshot.game.region.data(),
                        std::min(region.size, snapshot.game.region.size()));
        };
        giveRegion();
        // The module keeps its chosen command file outside the region: it is chosen again,
        // and the chat line's traces in the region are overwritten.
        const std::string choosing = snapshot.commandFiles.choosingLine();
        if (!choosing.empty()) {
            module_.deliverChat(choosing, 0);
            giveRegion();
        }
        // The first AIProc after a load checks the region; the game kept had passed it.
        if (snapshot.moduleTicked) module_.tick();
        host_.messages.resize(snapshot.host.messages.size());
    }
    host_.trace = trace;
    saves_ = snapshot.saves;
    gameStarted_ = snapshot.gameStarted;
    freshStarts_ = snapshot.freshStarts;
    logClears_ = snapshot.logClears;
    commandFiles_ = snapshot.commandFiles;
    outcome_.clear();
    lastReports_.clear();
    lastWarnings_.clear();
    ticksAsked_ = ticksLeft_ = 0;
    sliceEnded_ = false;
    paused_.reset();
}

}  // namespace sim
