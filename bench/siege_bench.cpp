// The siege of examples/siege.txt over 100,000 ticks: its timeline drawn, and the check that
// looks that far ahead against playing the game with its trace. Each game runs the module as
// kestrane-sim does.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/module_game.h"
#include "sim/console/check_mode.h"
#include "sim/game/timeline.h"
#include "sim/map/timeline_chart.h"
#include "sim/scenario/line_source.h"

namespace {

constexpr long long kTicks = 100000;

class DiscardingSink : public sim::TraceSink {
public:
    void write(std::string_view) override {}
};

std::string siegeLines() {
    std::ifstream file(KESTRANE_SIEGE);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The siege as a scenario plays it: :init, each line as chat, :advance 100000.
void playSiege(sim::ScenarioRunner& runner) {
    std::istringstream script(":init\n" + siegeLines() + ":advance " + std::to_string(kTicks) +
                              "\n");
    sim::StreamLineSource lines(script);
    runner.run(lines, "siege.kscn");
}

void siegeTimelineDrawn(benchmark::State& state) {
    DiscardingSink sink;
    withGame(&sink, [&](sim::ScenarioRunner& runner) {
        playSiege(runner);
        std::size_t bytes = 0;
        for (auto _ : state) {
            const std::string svg = sim::svgTimeline(sim::gatherTimeline(sim::hostSession()));
            bytes = svg.size();
            benchmark::DoNotOptimize(svg.data());
        }
        state.counters["svg bytes"] = static_cast<double>(bytes);
    });
}
BENCHMARK(siegeTimelineDrawn)->Unit(benchmark::kMillisecond);

void siegePlayedWithTrace(benchmark::State& state) {
    DiscardingSink sink;
    for (auto _ : state) withGame(&sink, playSiege);
}
BENCHMARK(siegePlayedWithTrace)->Unit(benchmark::kMillisecond);

void siegeCheckedAhead(benchmark::State& state) {
    for (auto _ : state) {
        withGame(nullptr, [](sim::ScenarioRunner& runner) {
            std::istringstream file(siegeLines());
            const int status = sim::runCheck(runner, file, "siege.txt", {false, kTicks},
                                             [](const sim::CheckFinding&) {});
            benchmark::DoNotOptimize(status);
        });
    }
}
BENCHMARK(siegeCheckedAhead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
