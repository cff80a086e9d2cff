// One game against the real module, driven straight through the simulated host: what the fuzz
// targets and the metamorphic tests run. Lines go through the scenario runner as in a
// scenario; the trace goes into a string, or is not built at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/game/host_session.h"
#include "sim/game/mission_module.h"
#include "sim/scenario/scenario_runner.h"

namespace testing_support {

class GameSession {
public:
    // `traced`: keep the trace (takeTrace); otherwise the host builds no trace text.
    GameSession(const std::string& modulePath, bool traced);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Starts over: a new host world from `seed` and the module loaded afresh.
    void restart(std::uint32_t seed = 1);
    // A new host world from `seed`, no saved games, the module left loaded as it is.
    void newWorld(std::uint32_t seed = 1);
    bool moduleLoaded() const { return module_.loaded(); }
    // One scenario line (a chat line or a directive; no `:file` block).
    void run(const std::string& line);
    // Scenario lines, `:file` blocks among them.
    void runScript(const std::string& script);
    // Player 0 types `text` exactly as it stands (also when it looks like a directive).
    void type(const std::string& text);
    // `:show state`, one string per line.
    std::vector<std::string> consoleState();
    // The module's save region as it stands now (the host's own inspection, not traced).
    sim::MissionModule::Region region();

    std::string takeTrace();
    // The runner of the lines, for what it keeps of the last one.
    sim::ScenarioRunner& runner() { return *runner_; }

private:
    sim::HostSession& host_;
    sim::StringSink sink_;
    bool traced_;
    sim::MissionModule module_;
    std::optional<sim::ScenarioRunner> runner_;
};

// The path of a module build beside the running program (the build's bin folder).
std::string moduleBeside(const std::string& build);

}  // namespace testing_support
