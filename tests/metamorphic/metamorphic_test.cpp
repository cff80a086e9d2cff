// Properties that need no expected trace, each checked over many generated command streams
// (KESTRANE_METAMORPHIC_STREAMS sets how many). A failure names the stream's seed and shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <random>

#include "sim/scenario/command_help.h"
#include "sim/text/region_bytes.h"
#include "tests/metamorphic/command_stream.h"
#include "tests/metamorphic/new_game.h"
#include "tests/support/game_session.h"
#include "tests/support/scratch_folder.h"

namespace {

using metamorphic::CommandStream;
using metamorphic::newGame;
using testing_support::GameSession;

constexpr int kStreams = 300;

class MetamorphicTest : public ::testing::Test {
protected:
    // Each test plays in a game folder of its own, its command folder emptied before every game.
    void SetUp() override { folder_.enter(); }


    // The trace of each item of `stream`, with a save and a load of the game before item
    // `savePoint` (none when it is past the end); their own trace is left out.
    static std::vector<std::string> playTraced(GameSession& game, const CommandStream& stream,
                                               std::size_t savePoint) {
        newGame(game);
        std::vector<std::string> traces;
        for (std::size_t i = 0; i < stream.size(); ++i) {
            if (i == savePoint) {
                game.run(":save here");
                game.run(":load here");
                game.takeTrace();
            }
            game.run(stream[i].line);
            traces.push_back(game.takeTrace());
        }
        return traces;
    }

    testing_support::ScratchFolder folder_{"kestrane-metamorphic"};
};

std::string failureReport(std::uint32_t seed, const CommandStream& stream,
                          const std::string& what) {
    return "stream seed " + std::to_string(seed) + ": " + what + "\nthe stream:\n" +
           metamorphic::describe(stream);
}

// The console state without the last-line area, which every typed line rewrites.
std::vector<std::string> stateWithoutLastLine(GameSession& game) {
    std::vector<std::string> lines = game.consoleState();
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) {
                                   return line.rfind("  last line", 0) == 0;
                               }),
                lines.end());
    return lines;
}

// What command files carry of the console state: definitions, locations, time entries (not
// whether they are armed), disaster switches and the event timer (not its trigger's number).
std::vector<std::string> carriedByCommandFiles(GameSession& game) {
    static const char* const kCarried[] = {"  grp ", "  loc ", "  time ", "  disasters:",
                                           "  evnt"};
    std::vector<std::string> carried;
    for (std::string line : game.consoleState()) {
        const bool isCarried =
            std::any_of(std::begin(kCarried), std::end(kCarried),
                        [&line](const char* prefix) { return line.rfind(prefix, 0) == 0; });
        if (!isCarried) continue;
        if (line.rfind("  time ", 0) == 0) {
            line.erase(line.find(':'));
        } else {
            const std::size_t trigger = line.find(" trigger:");
            if (trigger != std::string::npos) line.erase(trigger);
        }
        carried.push_back(line);
    }
    return carried;
}

// A command file "all" chosen, and a save of every command that save acts on.
std::vector<std::string> saveAll() {
    std::vector<std::string> lines = {"file all"};
    for (const std::string& name : sim::namesActingAfter("save")) lines.push_back("save " + name);
    return lines;
}

TEST_F(MetamorphicTest, SavingAndLoadingAnywhereLeavesTheRestOfTheTraceUnchanged) {
    GameSession game(testing_support::moduleBeside("sandbox_plymouth"), true);
    for (int seed = 1; seed <= metamorphic::streamCount(kStreams); ++seed) {
        const CommandStream stream = metamorphic::generateStream(seed);
        const std::size_t savePoint = std::mt19937(seed)() % (stream.size() + 1);
        const std::vector<std::string> plain = playTraced(game, stream, stream.size());
        const std::vector<std::string> saved = playTraced(game, stream, savePoint);
        for (std::size_t i = 0; i < stream.size(); ++i) {
            if (plain[i] == saved[i]) continue;
            FAIL() << failureReport(seed, stream,
                                    "saved and loaded before line " +
                                        std::to_string(savePoint + 1) + ", line " +
                                        std::to_string(i + 1) + " traced\n" + saved[i] +
                                        "instead of\n" + plain[i]);
        }
    }
}

TEST_F(MetamorphicTest, CommandFilesOfEveryModuleRebuildTheStateInANewGame) {
    GameSession game(testing_support::moduleBeside("sandbox_plymouth"), false);
    for (int seed = 1; seed <= metamorphic::streamCount(kStreams); ++seed) {
        const CommandStream stream = metamorphic::generateStream(seed);
        newGame(game);
        for (const auto& item : stream) game.run(item.line);
        for (const std::string& line : saveAll()) game.type(line);
        const std::vector<std::string> saved = carriedByCommandFiles(game);

        game.restart();
        game.run(":init");
        game.type("load all");
        const std::vector<std::string> loaded = carriedByCommandFiles(game);
        ASSERT_EQ(saved, loaded) << failureReport(seed, stream, "the state differs after load all");
    }
}

TEST_F(MetamorphicTest, LinesRunFromACommandFileGiveTheStateOfTheSameLinesTyped) {
    GameSession game(testing_support::moduleBeside("sandbox_plymouth"), false);
    for (int seed = 1; seed <= metamorphic::streamCount(kStreams); ++seed) {
        const CommandStream stream = metamorphic::generateStream(seed);
        // A stretch of command lines (no ticks: a file runs at one instant) goes into a file.
        std::mt19937 random(seed);
        const std::size_t begin = random() % stream.size();
        const std::size_t longest = 1 + random() % 12;
        std::size_t end = begin;
        while (end < stream.size() && !stream[end].tick && end - begin < longest) ++end;

        newGame(game);
        for (const auto& item : stream) game.run(item.line);
        const std::vector<std::string> typed = stateWithoutLastLine(game);

        newGame(game);
        std::ofstream part("fl_file/part.txt");
        for (std::size_t i = begin; i < end; ++i) part << stream[i].line << "\n";
        part.close();
        for (std::size_t i = 0; i < stream.size(); ++i) {
            if (i == begin) game.type("load part");
            if (i < begin || i >= end) game.run(stream[i].line);
        }
        ASSERT_EQ(typed, stateWithoutLastLine(game))
            << failureReport(seed, stream, "lines " + std::to_string(begin + 1) + " to " +
                                               std::to_string(end) + " run from a file");
    }
}

// A region as a damaged or forged saved game may bring it: random bytes in the command state
// block, where half of the group triples name unit kinds that grp can name and half of the
// locations lie where loc can put them, so that the lists and tables are not all cut short at
// once.
std::vector<std::uint8_t> randomRegion(std::mt19937& random) {
    static const std::uint8_t kKinds[][2] = {{5, 59}, {6, 60}, {7, 61}, {5, 62}, {6, 63},
                                             {7, 64}, {5, 65}, {6, 66}, {7, 70}, {5, 71},
                                             {6, 72}, {4, 73}};
    std::vector<std::uint8_t> region(saved::kRegionSize);
    for (std::size_t at = saved::kState; at < region.size(); ++at) {
        region[at] = static_cast<std::uint8_t>(random());
    }
    for (std::size_t def = 0; def < saved::kGroupDefs.count; ++def) {
        if (random() % 2 != 0) continue;
        const std::size_t kept = random() % (saved::kSpecs.count + 1);
        for (std::size_t triple = 0; triple < kept; ++triple) {
            std::uint8_t* at =
                sim::partAt(sim::partAt(region.data(), saved::kGroupDefs, def), saved::kSpecs, triple);
            const auto& kind = kKinds[random() % std::size(kKinds)];
            *sim::partAt(at, saved::kUnitVehicle) = kind[0];
            *sim::partAt(at, saved::kUnitSecond) = kind[1];
            *sim::partAt(at, saved::kUnitCount) = static_cast<std::uint8_t>(random() % 12);
        }
    }
    for (std::size_t location = 0; location < saved::kSpawnLocations.count; ++location) {
        if (random() % 2 != 0) continue;
        std::uint8_t* at = sim::partAt(region.data(), saved::kSpawnLocations, location);
        const auto x = static_cast<std::int32_t>(saved::kLocationX.lowest + random() % 300);
        const auto y = static_cast<std::int32_t>(saved::kLocationY.lowest + random() % 300);
        std::memcpy(sim::partAt(at, saved::kLocationX), &x, 4);
        std::memcpy(sim::partAt(at, saved::kLocationY), &y, 4);
    }
    return region;
}

TEST_F(MetamorphicTest, SavesOfAnyRegionWriteOnlyLinesThatLoadAccepts) {
    GameSession game(testing_support::moduleBeside("sandbox_plymouth"), true);
    for (int seed = 1; seed <= metamorphic::streamCount(kStreams); ++seed) {
        std::mt19937 random(seed);
        newGame(game);
        // The version buffer is left as it is, so the region passes the version check.
        std::string poke = ":poke " + std::to_string(saved::kState);
        char hex[4];
        const std::vector<std::uint8_t> region = randomRegion(random);
        for (std::size_t at = saved::kState; at < region.size(); ++at) {
            std::snprintf(hex, sizeof(hex), " %02x", region[at]);
            poke += hex;
        }
        game.run(poke);
        game.run(":advance 1");
        game.takeTrace();
        for (const std::string& line : saveAll()) game.type(line);
        const std::string saving = game.takeTrace();
        ASSERT_EQ(saving.find("AddMessage"), std::string::npos) << "seed " << seed << "\n" << saving;

        std::vector<std::string> lines;
        std::ifstream saved("fl_file/all.txt");
        for (std::string line; std::getline(saved, line);) lines.push_back(line);
        ASSERT_FALSE(lines.empty());
        game.restart();
        game.run(":init");
        game.takeTrace();
        for (const std::string& line : lines) {
            game.type(line);
            const std::string trace = game.takeTrace();
            ASSERT_EQ(trace.find("AddMessage"), std::string::npos)
                << "seed " << seed << ": the saved line \"" << line << "\" is refused\n"
                << trace;
        }
    }
}

}  // namespace
