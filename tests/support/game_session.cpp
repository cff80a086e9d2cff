/*
 * Runs one game for tests against a shared simulated host session and a mission module loaded from
 * a path, with a scenario runner rebuilt for each new world. Construction ends in restart(), which
 * unloads the module, resets the host world, then loads the module again inside a HostCallScope
 * and clears the trace. Scenario lines go through the runner, while typed chat goes straight to
 * the module. The trace reaches sink_ only when traced_ is set.
 */
#include "tests/support/game_session.h"

#include <filesystem>
#include <sstream>

#include "sim/game/host_call_scope.h"
#include "sim/scenario/line_source.h"
#include "sim/game/module_loader.h"
#include "sim/platform/platform.h"

namespace testing_support {

GameSession::GameSession(const std::string& modulePath, bool traced)
    : host_(sim::hostSession()),
      traced_(traced),
      module_(sim::makeModuleLoader(), modulePath, host_) {
    restart();
}

GameSession::~GameSession() {
    module_.unload();
    host_.trace.setSink(nullptr);
}

void GameSession::restart(std::uint32_t seed) {
    // Unloads before the world is reset, so the module is loaded afresh into the new world.
    module_.unload();
    newWorld(seed);
    sim::HostCallScope scope;
    module_.load();
    sink_.clear();
}

void GameSession::newWorld(std::uint32_t seed) {
    // The chat receiver is carried across the reset.
    const sim::ChatReceiver receiver = host_.chatReceiver;
    host_.reset(seed);
    host_.chatReceiver = receiver;
    host_.trace.setSink(traced_ ? &sink_ : nullptr);
    // Replaces any previous runner, so each world gets its own.
    runner_.emplace(host_, module_);
}

void GameSession::run(const std::string& line) {
    // An empty line source means a line that reads further lines finds none.
    std::istringstream none;
    sim::StreamLineSource source(none);
    runner_->handle(line, source);
}

void GameSession::runScript(const std::string& script) {
    std::istringstream in(script);
    sim::StreamLineSource source(in);
    runner_->run(source, "script");
}

void GameSession::type(const std::string& text) {
    sim::HostCallScope scope;
    module_.deliverChat(text, 0);
}

std::vector<std::string> GameSession::consoleState() {
    sim::StringSink state;
    // The trace is pointed at a local sink just for this directive, then restored as in
    // newWorld().
    host_.trace.setSink(&state);
    run(":show state");
    host_.trace.setSink(traced_ ? &sink_ : nullptr);
    std::vector<std::string> lines;
    std::istringstream in(state.text());
    for (std::string line; std::getline(in, line);) {
        // Drops the echoed directive itself.
        if (line != ":show state") lines.push_back(line);
    }
    return lines;
}

sim::MissionModule::Region GameSession::region() {
    sim::HostCallScope scope;
    return module_.region(false);
}

std::string GameSession::takeTrace() {
    std::string text = sink_.text();
    sink_.clear();
    return text;
}

std::string moduleBeside(const std::string& build) {
    return (std::filesystem::path(sim::programDirectory()) / sim::moduleFileName(build)).string();
}

}  // namespace testing_support
