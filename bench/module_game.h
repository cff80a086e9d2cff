// A game of the module for a benchmark, run as kestrane-sim runs it: new for each call, its trace
// going to `sink` (or nowhere), `play(runner)` given the runner between the load and the unload.
#pragma once

#include <string>

#include "sim/game/host_session.h"
#include "sim/game/mission_module.h"
#include "sim/game/module_loader.h"
#include "sim/platform/platform.h"
#include "sim/scenario/scenario_runner.h"

template <typename Play>
void withGame(sim::TraceSink* sink, Play play) {
    sim::HostSession& host = sim::hostSession();
    host.reset(1);
    host.trace.setSink(sink);
    sim::MissionModule module(
        sim::makeModuleLoader(),
        sim::programDirectory() + "/" + sim::moduleFileName("sandbox_plymouth"), host);
    sim::ScenarioRunner runner(host, module);
    runner.attach("sandbox_plymouth");
    play(runner);
    runner.finish();
    host.trace.setSink(nullptr);
}
