#include "sim/console/console_completion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim/scenario/command_help.h"
#include "tests/support/scratch_folder.h"

namespace {

using Names = std::vector<std::string>;

TEST(Completion, OffersWhatFitsThePlace) {
    struct Case {
        const char* before;
        const char* word;
        Names expected;
    };
    const Case cases[] = {
        {"", "gr", {"grp"}},
        {"", "s", {"spwn", "storm", "save", "start", "stop"}},
        {"", ":sh", {":show"}},
        {"", ":s", {":set", ":seed", ":save", ":show"}},
        {":show ", "t", {"timeline", "triggers", "time"}},
        {"reset ", "ev", {"evnt"}},
        // Only the names that act there: save spwn or start grp would be refused.
        {"reset ", "", sim::namesActingAfter("reset")},
        {"save ", "s", {"storm"}},
        {"start ", "", sim::namesActingAfter("start")},
        {":help ", ":ad", {":advance"}},
        {"grp 0 ", "L", {}},
        {"", "nosuch", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + "|" + c.word);
        EXPECT_EQ(sim::consoleCompletions(c.before, c.word), c.expected);
    }
}

// A line that may end gets no blank on the first Tab (a trailing blank changes what the game
// does); one that cannot end there gets it, and a Tab on a whole word adds it to go on.
TEST(Completion, AddsABlankOnlyWhereTheLineGoesOn) {
    struct Case {
        const char* before;
        const char* word;
        const char* match;
        bool blank;
    };
    const Case cases[] = {
        {"stop ", "ev", "evnt", false},
        {"reset ", "gr", "grp", false},
        {"", "kil", "kill", false},
        {"", ":hel", ":help", false},
        {":show ", "ti", "time", false},
        {":show ", "u", "units", false},   // its kind and player may follow, but need not
        {"", "gr", "grp", true},           // grp N UNITS
        {"", ":sh", ":show", true},
        {":show ", "ma", "map", true},     // :show map FILE
        {"", ":pl", ":players", true},     // :players K...
        {"", ":help", ":help", true},      // the second Tab
        {"stop ", "evnt", "evnt", true},
        {"load ", "wa", "wave", false},    // a command file takes the rest of the line
        {"load ", "wave", "wave", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + "|" + c.word);
        EXPECT_EQ(sim::blankAfterCompletion(c.before, c.word, c.match), c.blank);
    }
}

TEST(Completion, NamesCommandFilesAsTheCommandsTakeThem) {
    testing_support::ScratchFolder folder("kestrane_completion_test");
    std::filesystem::create_directory(folder.commandFolder() / "drills");
    for (const char* file : {"wave.txt", "waves.txt", "notes.md", "a.b.txt", "drills/first.txt"}) {
        std::ofstream(folder.commandFolder() / file) << "noop\n";
    }
    folder.enter();
    EXPECT_EQ(sim::consoleCompletions("load ", ""), (Names{"drills\\first", "wave", "waves"}));
    EXPECT_EQ(sim::consoleCompletions("file ", "wa"), (Names{"wave", "waves"}));
    EXPECT_EQ(sim::consoleCompletions(":show file ", "d"), (Names{"drills\\first"}));
    EXPECT_TRUE(sim::completesFileName("load "));
    EXPECT_FALSE(sim::completesFileName("reset "));
}

}  // namespace
