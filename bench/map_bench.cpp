// The map of a long game: 36,870 strikes, as a game of 5.8 million ticks with every disaster
// schedule on and a busy event timer leaves them, gathered into a scene and written as SVG.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "sim/game/world.h"
#include "sim/map/map_formats.h"
#include "sim/map/map_scene.h"

namespace {

constexpr int kStrikes = 36870;
constexpr std::int64_t kGameTicks = 5800000;

// Strikes of every kind all over the level, in the order of their times.
sim::World longGame() {
    sim::World world;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(sim::kLevelMap.minX, sim::kLevelMap.maxX);
    std::uniform_int_distribution<int> y(sim::kLevelMap.minY, sim::kLevelMap.maxY);
    std::uniform_int_distribution<int> kind(0, 3);
    for (int i = 0; i < kStrikes; ++i) {
        sim::Strike strike;
        strike.kind = static_cast<sim::StrikeKind>(kind(random));
        strike.time = kGameTicks * i / kStrikes;
        strike.x1 = x(random);
        strike.y1 = y(random);
        strike.x2 = x(random);
        strike.y2 = y(random);
        strike.strength = kind(random);
        world.strikes.push_back(strike);
    }
    world.time = kGameTicks;
    return world;
}

void mapOfALongGame(benchmark::State& state) {
    const sim::World world = longGame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const sim::MapScene scene = sim::buildMapScene(world, nullptr);
        bytes = sim::svgMap(scene, sim::MapFrame(scene.extent)).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(mapOfALongGame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
