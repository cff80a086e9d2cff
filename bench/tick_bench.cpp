// Ticks per second of the long game (long_game.kscn), the simulator running the module as
// kestrane-sim does, its trace discarded. Each iteration carries the same game on.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "sim/game/host_session.h"
#include "sim/scenario/line_source.h"
#include "sim/game/mission_module.h"
#include "sim/game/world.h"
#include "sim/game/module_loader.h"
#include "sim/platform/platform.h"
#include "sim/scenario/scenario_runner.h"

namespace {

class DiscardingSink : public sim::TraceSink {
public:
    void write(std::string_view) override {}
};

void longGame(benchmark::State& state) {
    const long long ticks = state.range(0);
    sim::HostSession& host = sim::hostSession();
    host.reset(1);
    DiscardingSink sink;
    host.trace.setSink(&sink);
    {
        sim::MissionModule module(
            sim::makeModuleLoader(),
            sim::programDirectory() + "/" + sim::moduleFileName("sandbox_plymouth"), host);
        sim::ScenarioRunner runner(host, module);
        runner.attach("sandbox_plymouth");
        std::ifstream script(KESTRANE_LONG_GAME);
        sim::StreamLineSource lines(script);
        runner.run(lines, KESTRANE_LONG_GAME);
        const std::string advance = ":advance " + std::to_string(ticks);
        for (auto _ : state) {
            runner.handle(advance, lines);
            host.messages.clear();
        }
        runner.finish();
    }
    host.trace.setSink(nullptr);
    state.counters["ticks/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * ticks), benchmark::Counter::kIsRate);
}

BENCHMARK(longGame)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A tick of :defend in a game that kept many fight groups whose units are gone (as a saved game
// of a long siege holds them), and ten groups of six units: the cost follows the groups that
// hold units, whatever the count of empty ones.
void defendedTick(benchmark::State& state) {
    sim::World world;
    for (long long i = 0; i < state.range(0); ++i) world.addGroup(1);
    for (int wave = 0; wave < 10; ++wave) {
        const int group = world.addGroup(1);
        for (int unit = 0; unit < 6; ++unit) {
            sim::UnitState kind;
            kind.owner = 1;
            world.joinGroup(world.addUnit(kind), group);
        }
    }
    for (auto _ : state) {
        ++world.time;
        world.defeatGroupsOlderThan(1000000000);
    }
    state.counters["empty groups"] = static_cast<double>(state.range(0));
}

BENCHMARK(defendedTick)->Arg(1000)->Arg(40000);

}  // namespace

BENCHMARK_MAIN();
