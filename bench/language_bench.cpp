// The language service on a 1,000-line command file as players write them (groups, locations,
// timers, events, loads of a file, a slip here and there): the diagnostics after a
// one-character change, without a look-ahead and with 10,000 ticks of one, and hover and
// completion of a file already checked.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/module_game.h"
#include "sim/language/language_service.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int kLines = 1000;

std::string commandFile() {
    const char* const kinds[] = {"grp %d LP3 AT2", "loc %d %d,40 2", "time %d %d,900 1 R",
                                 "spwn %d",       "grp %d lp3",     "evnt 800,1600",
                                 "reset grp %d",  "load wave"};
    std::string text;
    for (int i = 0; i < kLines; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, kinds[i % 8], i % 10, 100 + i % 100);
        text += std::string(line) + "\n";
    }
    return text;
}

// The service over a game of the module, its folder holding the file the lines load.
template <typename Measure>
void withService(long long advance, Measure measure) {
    testing_support::ScratchFolder folder("kestrane-language-bench");
    std::ofstream(folder.commandFolder() / "wave.txt") << "grp 9 LP1\nloc 9 60,60\n";
    withGame(nullptr, [&](sim::ScenarioRunner& runner) {
        sim::LanguageService service(runner);
        service.configure({advance, 0});
        const std::filesystem::path path = folder.commandFolder() / "mission.txt";
        service.open(path, commandFile());
        measure(service, path);
    });
}

void diagnosticsAfterOneCharacter(benchmark::State& state) {
    withService(state.range(0), [&](sim::LanguageService& service, const auto& path) {
        std::string text = commandFile();
        std::size_t found = 0;
        for (auto _ : state) {
            // The count of the middle line's group entry goes 3, 4, 3, ...
            const std::size_t at = text.find("LP3", text.size() / 2);
            text[at + 2] = text[at + 2] == '3' ? '4' : '3';
            service.open(path, text);
            found = service.diagnostics(path).size();
            benchmark::DoNotOptimize(found);
        }
        state.counters["diagnostics"] = static_cast<double>(found);
    });
}
BENCHMARK(diagnosticsAfterOneCharacter)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void hoverOfAGroupNumber(benchmark::State& state) {
    withService(10000, [&](sim::LanguageService& service, const auto& path) {
        service.diagnostics(path);
        for (auto _ : state) benchmark::DoNotOptimize(service.hover(path, 499, 5));
    });
}
BENCHMARK(hoverOfAGroupNumber)->Unit(benchmark::kMicrosecond);

void completionAfterGrp(benchmark::State& state) {
    withService(10000, [&](sim::LanguageService& service, const auto& path) {
        service.diagnostics(path);
        for (auto _ : state) benchmark::DoNotOptimize(service.completions(path, 496, 4));
    });
}
BENCHMARK(completionAfterGrp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
