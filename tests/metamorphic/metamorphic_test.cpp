// Properties that need no expected trace, each checked over many generated command streams
// (KESTRANE_METAMORPHIC_STREAMS sets how many). A failure names the stream's seed and shows it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "tests/metamorphic/command_stream.h"
#include "tests/support/game_session.h"

namespace {

using metamorphic::CommandStream;
using testing_support::GameSession;

constexpr int kStreams = 300;

class MetamorphicTest : public ::testing::Test {
protected:
    // Each test plays in a command folder of its own, emptied before every game.
    void SetUp() override {
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("kestrane-metamorphic-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "fl_file");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    // A new game: the module loaded afresh, InitProc called, no command files.
    static void newGame(GameSession& game) {
        std::filesystem::remove_all("fl_file");
        std::filesystem::create_directory("fl_file");
        game.restart();
        game.run(":init");
        game.takeTrace();
    }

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

    std::filesystem::path folder_;
    std::filesystem::path previous_;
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
    static const char* const kSaveAll[] = {"file all",    "save grp",    "save loc",
                                           "save time",   "save evnt",   "save meteor",
                                           "save vortex", "save quake",  "save storm",
                                           "save version"};
    GameSession game(testing_support::moduleBeside("sandbox_plymouth"), false);
    for (int seed = 1; seed <= metamorphic::streamCount(kStreams); ++seed) {
        const CommandStream stream = metamorphic::generateStream(seed);
        newGame(game);
        for (const auto& item : stream) game.run(item.line);
        for (const char* line : kSaveAll) game.type(line);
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

}  // namespace
