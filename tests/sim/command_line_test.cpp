// The simulator as a user runs it: the program itself, started with options and files, its
// exit status, what it prints and what it leaves in its folder.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Each test works in a fresh, empty folder of its own, which is the current folder of every run.
class CommandLine : public ::testing::Test {
protected:

    // Runs the simulator with `arguments` (shell words; a redirection may follow them).
    SimRun sim(const std::string& arguments) const {
        const std::string command = "cd '" + folder_.string() + "' && '" KESTRANE_SIM "' " +
                                    arguments + " >out.txt 2>err.txt";
        const int result = std::system(command.c_str());
        SimRun run;
        run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
        run.out = readFile(folder_ / "out.txt");
        run.err = readFile(folder_ / "err.txt");
        return run;
    }

    testing_support::ScratchFolder scratch_{"kestrane_command_line",
                                            testing_support::ScratchFolder::Contents::nothing};
    const fs::path folder_ = scratch_.path();
};

TEST_F(CommandLine, ScriptModeReportsNameTheFileTheLineAndTheText) {
    struct Case {
        const char* script;     // demo.kscn, when not null
        const char* arguments;
        int status;
        const char* error;  // a part of what standard error shows
    };
    const Case cases[] = {
        {":init\n:advnce 100\n", "--script demo.kscn", 1,
         "kestrane-sim: demo.kscn:2: unknown directive :advnce: did you mean :advance?\n"},
        {":advance 1 2\n", "--script demo.kscn", 1,
         "demo.kscn:1: expected :advance N, not \":advance 1 2\"\n"},
        {"# a comment\n\n:advance x\n", "--script demo.kscn", 1, "demo.kscn:3: bad number \"x\"\n"},
        {":file fl_file/a.txt\nnoop\n", "--script demo.kscn", 1, "demo.kscn:1: :file without :end\n"},
        {":unload\n:advance 1\n", "--script demo.kscn", 1,
         "demo.kscn:2: no module is loaded for \":advance 1\"\n"},
        {":show colours\n", "--script demo.kscn", 1, "demo.kscn:1: cannot show \"colours\"\n"},
        {":init\n:x\n", "--script - <demo.kscn", 1, "kestrane-sim: <stdin>:2: unknown directive :x\n"},
        {":init\n:x\n", "<demo.kscn", 1, "kestrane-sim: <stdin>:2: unknown directive :x\n"},
        {nullptr, "--script nosuch.kscn", 1,
         "kestrane-sim: cannot read nosuch.kscn: No such file or directory\n"},
        {nullptr, "--script .", 1, "kestrane-sim: cannot read .: Is a directory\n"},
        {nullptr, "--check nosuch.txt", 1,
         "kestrane-sim: cannot read nosuch.txt: No such file or directory\n"},
        {":init\n", "--build sandbox_moon --script demo.kscn", 1,
         "; the builds are sandbox_plymouth, sandbox_eden, sandbox_alt_plymouth, sandbox_alt_eden\n"},
        {nullptr, "--verbose", 1, "kestrane-sim: unknown option --verbose (--help lists them)\n"},
        {nullptr, "--script a.kscn --check b.txt", 1, "--script and --check exclude each other\n"},
        {nullptr, "--check --strict", 1, "kestrane-sim: --check needs a value\n"},
        {nullptr, "--check --script --strict", 1, "kestrane-sim: --check needs a value\n"},
        // A refused chat command is the module's answer, not a fault of the scenario.
        {":init\ngrp 0 LP3 \n", "--script demo.kscn", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments + std::string(" with ") + (c.script ? c.script : "no script"));
        if (c.script != nullptr) writeFile(folder_ / "demo.kscn", c.script);
        const SimRun run = sim(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_THAT(run.err, HasSubstr(c.error));
        fs::remove(folder_ / "demo.kscn");
    }
    // A wrong build name is named too.
    EXPECT_THAT(sim("--build sandbox_moon").err, HasSubstr("no build sandbox_moon beside the program"));
}

TEST_F(CommandLine, HelpDescribesEveryOption) {
    const SimRun run = sim("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const char* option : {"--build NAME", "--module PATH", "--script FILE", "--check FILE",
                               "--queries", "--dir DIR", "--seed N", "--help"}) {
        EXPECT_THAT(run.out, HasSubstr("\n  " + std::string(option))) << option;
    }
}

TEST_F(CommandLine, CheckPrintsEachRefusedLineOfACommandFile) {
    // Every line is a command as `load` runs it: an empty line and a '#' line are refused too.
    writeFile(folder_ / "drill.txt",
              "grp 0 LP3\n"
              "grp 0 LP3 \n"
              "loc 0 10,20\n"
              "\n"
              "# no comments here\n"
              "spwn 0\n"
              "storm c12\n");
    const SimRun run = sim("--check drill.txt --dir game");
    EXPECT_EQ(run.out,
              "drill.txt:2: grp 0 LP3 : Format error: Invalid parameter list\n"
              "drill.txt:2: hint: the line ends with a blank: nothing may follow the last argument\n"
              "drill.txt:4: : Format error: Invalid module name\n"
              "drill.txt:4: hint: an empty line is no command (noop TEXT is the comment of "
              "command files)\n"
              "drill.txt:5: # no comments here: Format error: Invalid module name\n"
              "drill.txt:5: hint: no command of that name: :help lists the 18 names, all in small "
              "letters\n"
              "drill.txt:7: warning unset-location: location 1 is not set: it strikes -31,1 "
              "(tile 0,0), off the map; location 2 is not set: it strikes -31,1 (tile 0,0), off "
              "the map\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
}

TEST_F(CommandLine, CheckRunsAScenarioWithItsTimersAndStopsAtAScenarioError) {
    writeFile(folder_ / "waves.kscn",
              ":init\n"
              "grp 0 LP3\n"
              "time 0 100 1\n"
              ":advance 100\n"
              "version\n"
              ":advnce 5\n"
              "kill 1\n");
    const SimRun run = sim("--check waves.kscn --dir game");
    // The timer fires during :advance and finds no spawn location.
    EXPECT_EQ(run.out,
              "waves.kscn:4: :advance 100: Logic error: External data required\n"
              "waves.kscn:4: hint: no spawn location set: loc 0 X,Y first\n"
              "waves.kscn:6: :advnce 5: unknown directive :advnce: did you mean :advance?\n");
    EXPECT_EQ(run.status, 1);
}

// A long game's map from a time on, at the end of the run and with :show map.
TEST_F(CommandLine, MapSinceLeavesOutTheEarlierStrikes) {
    writeFile(folder_ / "strikes.kscn",
              ":init\n"
              "meteor 10,20\n"
              ":advance 50\n"
              "quake 30,40\n"
              ":show map during.svg since 50\n");
    const SimRun run = sim("--script strikes.kscn --dir game --map --map-since 50 end.svg");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("map: during.svg ("));
    for (const char* picture : {"game/during.svg", "end.svg"}) {
        SCOPED_TRACE(picture);
        const std::string svg = readFile(folder_ / picture);
        EXPECT_THAT(svg, HasSubstr(">1 earlier strike left out (before 50)<"));
        EXPECT_THAT(svg, HasSubstr(">quake @50<"));
        EXPECT_THAT(svg, Not(HasSubstr(">meteor @0<")));
    }
}

TEST_F(CommandLine, CheckWarnsOfLikelyMistakesAndFailsOnThemOnlyWhenStrict) {
    writeFile(folder_ / "drill.txt",
              "loc 0 300,20\n"
              "time 1 50 1\n");
    const SimRun run = sim("--check drill.txt --dir game");
    EXPECT_EQ(run.out,
              "drill.txt:1: warning off-map: position 300,20 is off the map\n"
              "drill.txt:2: warning short-delay: a delay of 50 is raised to 100\n");
    EXPECT_EQ(run.status, 0);
    const SimRun strict = sim("--check drill.txt --strict --dir game");
    EXPECT_EQ(strict.out, run.out);
    EXPECT_EQ(strict.status, 1);
    // A value may follow the switches after its option.
    const SimRun switchFirst = sim("--check --strict drill.txt --dir game");
    EXPECT_EQ(switchFirst.out, run.out);
    EXPECT_EQ(switchFirst.status, 1);
}

// Notepad saves UTF-8 with a byte-order mark: the first line runs as load runs it, without the
// mark, and the check says the mark is there. A mark further down is part of its line.
TEST_F(CommandLine, CheckTakesAByteOrderMarkOffTheFirstLineAndWarnsOfIt) {
    writeFile(folder_ / "notepad.txt",
              "\xEF\xBB\xBFgrp 0 LP3\r\n"
              "\xEF\xBB\xBFloc 0 10,20\r\n");
    const SimRun run = sim("--check notepad.txt --dir game");
    EXPECT_EQ(run.out,
              "notepad.txt:1: warning bom: the file starts with a byte-order mark (as Notepad "
              "saves UTF-8): load skips it, earlier builds of the mission refuse the first line "
              "for it\n"
              "notepad.txt:2: \xEF\xBB\xBFloc 0 10,20: Format error: Invalid module name\n"
              "notepad.txt:2: hint: no command of that name: :help lists the 18 names, all in "
              "small letters\n");
    EXPECT_EQ(run.status, 1);
}

TEST_F(CommandLine, CheckPassesEveryReadyCommandFile) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(KESTRANE_READY_FILES)) {
        SCOPED_TRACE(entry.path().string());
        const SimRun run = sim("--check '" + entry.path().string() + "' --strict --dir game");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.status, 0);
        ++files;
    }
    EXPECT_GE(files, 3);
}

TEST_F(CommandLine, TheCommandFolderIsMadeWhenMissing) {
    writeFile(folder_ / "save.kscn",
              ":init\n"
              "grp 0 LP3\n"
              "file mine\n"
              "save grp\n"
              ":show file mine\n");
    const SimRun run = sim("--script save.kscn --dir new/game");
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.out, HasSubstr(":show file mine\n  | reset grp 0\n  | grp 0 LP3\n"));
    EXPECT_TRUE(fs::is_directory(folder_ / "new/game/fl_file"));

    // A file in the folder's place is named; the game goes on without command files.
    fs::create_directories(folder_ / "blocked");
    writeFile(folder_ / "blocked/fl_file", "");
    const SimRun blocked = sim("--script save.kscn --dir blocked");
    EXPECT_EQ(blocked.status, 0);
    EXPECT_THAT(blocked.err, HasSubstr("cannot make fl_file in "));
    EXPECT_THAT(blocked.out, HasSubstr("Loss of module integrity"));
}

// A game saved in one run is loaded in the next from its file: the play after the load is the
// same as after a load in the run that saved it.
TEST_F(CommandLine, ASavedGameLoadsInALaterRun) {
    const std::string setup =
        ":init\ngrp 3 AT2 CC1\ngrp 5 LP1\nloc 4 20,30 2\nspwn 5\ntime 3 200 1 R\nevnt 300,600\n"
        ":advance 100\n:save game\n";
    const std::string play =
        ":load game\n:advance 700\n:show state\n:show units\n:show triggers\n:show strikes\n";
    auto afterLoad = [](const std::string& trace) { return trace.substr(trace.find(":load game")); };
    writeFile(folder_ / "both.kscn", setup + play);
    const SimRun together = sim("--script both.kscn --dir one");
    writeFile(folder_ / "save.kscn", setup);
    writeFile(folder_ / "load.kscn", play);
    ASSERT_EQ(sim("--script save.kscn --dir two").status, 0);
    const SimRun later = sim("--script load.kscn --dir two");
    EXPECT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(afterLoad(later.out), afterLoad(together.out));

    // A missing, foreign or damaged file is a scenario error that names it.
    const std::string saved = readFile(folder_ / "two/game.ksave");
    struct Case {
        const char* content;  // null: no file
        const char* error;
    };
    const std::string damagedRegion = saved.substr(0, saved.find("region ")) + "region 0g\nend\n";
    const std::string cutOff = saved.substr(0, saved.size() / 2);
    const Case cases[] = {
        {nullptr, "load.kscn:1: no game was saved as game (no file game.ksave in the game folder)"},
        {"kestrane-sim saved game, version 0\n",
         "load.kscn:1: the file game.ksave is no saved game of this simulator"},
        {damagedRegion.c_str(), "the saved game game.ksave is damaged at line"},
        {cutOff.c_str(), "the saved game game.ksave is damaged at line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fs::remove(folder_ / "two/game.ksave");
        if (c.content != nullptr) writeFile(folder_ / "two/game.ksave", c.content);
        const SimRun run = sim("--script load.kscn --dir two");
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr(c.error));
    }
}

}  // namespace
