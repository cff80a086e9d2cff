// `:show timeline` of a long defended game: a time entry spawns a wave of six units every 100
// ticks, and each wave is destroyed 50 ticks after it came (as `:defend 50` has it), so the
// count of fight groups alive goes up and down once a wave. The host's notes of such a game are
// made as the host makes them while it plays; then the timeline is gathered and written as
// lines, at two sizes: the time should grow in proportion to the waves.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <string>

#include "sim/game/host_session.h"
#include "sim/game/timeline.h"
#include "sim/views/timeline_report.h"

namespace {

constexpr std::int64_t kWaveEvery = 100;
constexpr std::int64_t kDefendAfter = 50;
constexpr int kUnitsAWave = 6;

void playDefendedWaves(sim::HostSession& host, int waves) {
    host.log.startGame(host.messages.size());
    for (int wave = 0; wave < waves; ++wave) {
        const std::int64_t time = (wave + 1) * kWaveEvery;
        const int group = wave % 30;
        host.log.groupMade(time, "CommandSys_Time_Callback1", group);
        for (int unit = 0; unit < kUnitsAWave; ++unit) host.log.unitTaken(group, 71 + unit, 150);
        host.log.groupCount(time, 1);
        sim::LoggedMessage news;
        news.text = "Wave " + std::to_string(wave + 1) + " is coming";
        news.time = time;
        news.source = "CommandSys_Time_Callback1";
        host.messages.push_back(news);
        host.log.groupCount(time + kDefendAfter, 0);
    }
    host.world.time = waves * kWaveEvery + kWaveEvery;
}

void showTimelineOfDefendedWaves(benchmark::State& state) {
    sim::HostSession host;
    playDefendedWaves(host, static_cast<int>(state.range(0)));
    std::size_t lines = 0;
    for (auto _ : state) {
        const std::vector<std::string> text =
            sim::describeTimeline(sim::gatherTimeline(host), 0,
                                 std::numeric_limits<std::int64_t>::max());
        lines = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}

BENCHMARK(showTimelineOfDefendedWaves)->Arg(40000)->Arg(120000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
