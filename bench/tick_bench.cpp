// Ticks per second of the long game (long_game.kscn), the simulator running the module as
// kestrane-sim does, its trace discarded. Each iteration carries the same game on.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "sim/game/host_session.h"
#include "sim/scenario/line_source.h"
#include "sim/game/mission_module.h"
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

}  // namespace

BENCHMARK_MAIN();
