// A game snapshotted and restored goes on exactly as the one that was not: the same trace of
// every following line, after a detour of other lines between the snapshot and the restore.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/metamorphic/command_stream.h"
#include "tests/metamorphic/new_game.h"
#include "tests/support/game_session.h"
#include "tests/support/scratch_folder.h"

namespace {

using testing_support::GameSession;

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override { folder_.enter(); }

    static void newGame(GameSession& game) {
        metamorphic::newGame(game);
        game.runner().explain = true;
    }

    // The trace of each line of `after`, played on from the game as `before` left it; with a
    // detour, the game is snapshotted before `after`, `detour` played, and the snapshot restored.
    static std::vector<std::string> play(GameSession& game, const std::vector<std::string>& before,
                                         const std::vector<std::string>& after,
                                         const std::vector<std::string>* detour) {
        newGame(game);
        for (const std::string& line : before) game.run(line);
        if (detour != nullptr) {
            const sim::GameSnapshot kept = game.runner().snapshot();
            for (const std::string& line : *detour) game.run(line);
            game.runner().restore(kept);
        }
        game.takeTrace();
        std::vector<std::string> traces;
        for (const std::string& line : after) {
            game.run(line);
            traces.push_back(game.takeTrace());
        }
        return traces;
    }

    testing_support::ScratchFolder folder_{"kestrane-snapshot"};
};

std::vector<std::string> linesOf(const metamorphic::CommandStream& stream, std::size_t from,
                                 std::size_t to) {
    std::vector<std::string> lines;
    for (std::size_t i = from; i < to && i < stream.size(); ++i) lines.push_back(stream[i].line);
    return lines;
}

std::string fileText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(SnapshotTest, AGeneratedGameGoesOnAsIfNeverLeft) {
    GameSession game(testing_support::moduleBeside("sandbox_plymouth"), true);
    for (int seed = 1; seed <= metamorphic::streamCount(100); ++seed) {
        const metamorphic::CommandStream stream = metamorphic::generateStream(seed);
        const std::size_t point = static_cast<std::size_t>(seed) % stream.size();
        const std::vector<std::string> before = linesOf(stream, 0, point);
        const std::vector<std::string> after = linesOf(stream, point, stream.size());
        // The detour plays the rest of another stream, and a time that moves far.
        std::vector<std::string> detour =
            linesOf(metamorphic::generateStream(seed + 1000), 0, 1000);
        detour.push_back(":advance 20000");
        const std::vector<std::string> plain = play(game, before, after, nullptr);
        const std::vector<std::string> restored = play(game, before, after, &detour);
        ASSERT_EQ(plain, restored) << "stream seed " << seed << ", snapshot before line "
                                   << point + 1 << ":\n" << metamorphic::describe(stream);
    }
}

// A siege with what a saved game does not hold: a chosen command file, a `:rand` queue, planned
// failures, the delay mode, the defence, a game saved in memory only.
TEST_F(SnapshotTest, ASiegeGoesOnWithWhatASavedGameLeavesOut) {
    std::vector<std::string> siege;
    std::ifstream file(KESTRANE_SIEGE);
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) siege.push_back(line);
    }
    ASSERT_FALSE(siege.empty());
    std::vector<std::string> before = siege;
    for (const char* line : {":advance 9000", "file mine", ":rand 3 1 4 1 5", ":fail CreateUnit 4",
                             ":delays max", ":defend 3000", ":save kept", ":advance 7000"}) {
        before.push_back(line);
    }
    const std::vector<std::string> detour = {
        "reset file", "file other", ":rand 9", ":delays min", ":defend 0", "spwn 1 2",
        "meteor 1", ":save kept", ":advance 30000", ":load kept", ":init", "grp 3 LP1"};
    const std::vector<std::string> after = {"save grp", "spwn 0 1", ":advance 4000", "save loc",
                                            ":load kept", ":advance 25000", "save time",
                                            ":show timeline"};
    GameSession game(testing_support::moduleBeside("sandbox_plymouth"), true);
    const std::vector<std::string> plain = play(game, before, after, nullptr);
    const std::string mine = fileText("fl_file/mine.txt");
    const std::vector<std::string> restored = play(game, before, after, &detour);
    EXPECT_EQ(plain, restored);
    EXPECT_NE(plain[0].find("lines added to fl_file/mine.txt"), std::string::npos) << plain[0];
    EXPECT_EQ(fileText("fl_file/mine.txt"), mine);
    EXPECT_FALSE(mine.empty());
}

}  // namespace
