// What a large game costs the simulator: `:load` of a saved game of many one-unit fight groups
// (each member placed in its group), and `:show map` of many units, some in groups. Time should
// grow in proportion to the game: compare the two sizes of each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "sim/map/map_picture.h"
#include "sim/scenario/saved_game_file.h"

namespace {

namespace fs = std::filesystem;

// `units` units over a map of 256 by 256 tiles, each one in a fight group of `perGroup`.
sim::World worldOf(int units, int perGroup) {
    sim::World world;
    int group = 0;
    for (int i = 0; i < units; ++i) {
        sim::UnitState unit;
        unit.type = 1 + i % 40;
        unit.x = 32 + (i * 37) % 256;
        unit.y = 32 + (i * 101 / 7) % 256;
        unit.owner = i % 2;
        const int handle = world.addUnit(unit);
        if (i % perGroup == 0) group = world.addGroup(unit.owner);
        world.joinGroup(handle, group);
    }
    return world;
}

void loadOneUnitGroups(benchmark::State& state) {
    const fs::path path = fs::temp_directory_path() /
                          ("kestrane_bench_" + std::to_string(state.range(0)) + ".ksave");
    sim::SavedGame game;
    game.world = worldOf(static_cast<int>(state.range(0)), 1);
    sim::writeSavedGame(path, game);
    for (auto _ : state) benchmark::DoNotOptimize(sim::readSavedGame(path));
    state.counters["file bytes"] = static_cast<double>(fs::file_size(path));
    fs::remove(path);
}

// Units in one-unit groups: each group's label looks for a free place among the marks.
void showMap(benchmark::State& state) {
    const sim::World world = worldOf(static_cast<int>(state.range(0)), 1);
    for (auto _ : state) benchmark::DoNotOptimize(sim::svgMapPicture(world, nullptr));
}

BENCHMARK(loadOneUnitGroups)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(showMap)->Arg(5000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
