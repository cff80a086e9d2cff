// What `:show map` costs as games grow: the map of a long game's strikes, as a game of 5.8
// million ticks with every disaster schedule on and a busy event timer leaves them (36,870, and
// an eighth of that game), and the map of a large game's units spread over the level in waves
// of fight groups (5,000 and 40,000 units). Each is gathered into a scene and written as SVG;
// the time should grow no faster than the game.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include "sim/game/world.h"
#include "sim/map/map_picture.h"
#include "sim/map/map_scene.h"

namespace {

constexpr std::int64_t kGameTicks = 5800000;
constexpr int kLongGameStrikes = 36870;

// Strikes of every kind all over the level, in the order of their times, at the rate of the
// long game.
sim::World longGame(int strikes) {
    sim::World world;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(sim::kLevelMap.minX, sim::kLevelMap.maxX);
    std::uniform_int_distribution<int> y(sim::kLevelMap.minY, sim::kLevelMap.maxY);
    std::uniform_int_distribution<int> kind(0, 3);
    const std::int64_t ticks = kGameTicks * strikes / kLongGameStrikes;
    for (int i = 0; i < strikes; ++i) {
        sim::Strike strike;
        strike.kind = static_cast<sim::StrikeKind>(kind(random));
        strike.time = ticks * i / strikes;
        strike.x1 = x(random);
        strike.y1 = y(random);
        strike.x2 = x(random);
        strike.y2 = y(random);
        strike.strength = kind(random);
        world.strikes.push_back(strike);
    }
    world.time = ticks;
    return world;
}

// `units` units in waves of eight, each wave a fight group of one player standing round a
// place of its own anywhere on the level; vehicles, structures and beacons of many types.
sim::World spreadUnits(int units) {
    constexpr int kWave = 8;
    sim::World world;
    world.setPlayers({true, false});
    std::mt19937 random(11);
    std::uniform_int_distribution<int> x(sim::kLevelMap.minX, sim::kLevelMap.maxX);
    std::uniform_int_distribution<int> y(sim::kLevelMap.minY, sim::kLevelMap.maxY);
    std::uniform_int_distribution<int> near(-4, 4);
    std::uniform_int_distribution<int> type(1, 90);
    int group = 0;
    int centreX = 0;
    int centreY = 0;
    for (int i = 0; i < units; ++i) {
        const int owner = i / kWave % 2;
        if (i % kWave == 0) {
            group = world.addGroup(owner);
            centreX = x(random);
            centreY = y(random);
        }
        sim::UnitState unit;
        unit.type = type(random);
        unit.owner = unit.type > 80 ? -1 : owner;
        unit.x = centreX + near(random);
        unit.y = centreY + near(random);
        const int handle = world.addUnit(unit);
        if (unit.owner == owner) world.joinGroup(handle, group);
    }
    return world;
}

template <typename Game>
void drawnAsSvg(benchmark::State& state, Game game) {
    const sim::World world = game(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = sim::svgMapPicture(world, nullptr);
        bytes = svg.size();
        benchmark::DoNotOptimize(svg.data());
    }
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}

void mapOfALongGame(benchmark::State& state) { drawnAsSvg(state, longGame); }
void mapOfSpreadUnits(benchmark::State& state) { drawnAsSvg(state, spreadUnits); }

BENCHMARK(mapOfALongGame)->Arg(kLongGameStrikes / 8)->Arg(kLongGameStrikes)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(mapOfSpreadUnits)->Arg(5000)->Arg(40000)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
