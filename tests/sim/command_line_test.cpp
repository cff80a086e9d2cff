// The simulator as a user runs it: the program itself, started with options and files, its
// exit status, what it prints and what it leaves in its folder.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "sim/scenario/command_help.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

using testing_support::readFile;
using testing_support::writeFile;
using SimRun = testing_support::ProgramRun;

// How many chat commands the hints name.
const std::string kCommandCount = std::to_string(sim::chatCommands().size());

// Each test works in a fresh, empty folder of its own, which is the current folder of every run.
class CommandLine : public ::testing::Test {
protected:

    // Runs the simulator with `arguments` (shell words; a redirection may follow them), started
    // by `starter` (shell words before the program) when one is given.
    SimRun sim(const std::string& arguments, const std::string& starter = "") const {
        return testing_support::runIn(folder_, starter + " '" KESTRANE_SIM "' " + arguments);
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
         "; the builds are sandbox_plymouth, sandbox_eden, sandbox_alt_plymouth, sandbox_alt_eden; "
         "tools/build.sh builds them beside kestrane-sim\n"},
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
              "drill.txt:5: hint: no command of that name: :help lists the " + kCommandCount +
              " names, all in small letters\n"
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
              "notepad.txt:2: \\xef\\xbb\\xbfloc 0 10,20: Format error: Invalid module name\n"
              "notepad.txt:2: hint: no command of that name: :help lists the " + kCommandCount +
              " names, all in small letters\n"
              "notepad.txt:2: warning byte-order-mark: a byte-order mark (\\xef\\xbb\\xbf) inside "
              "the file: the game keeps it as part of the line; only the file's first line may "
              "start with it\n");
    EXPECT_EQ(run.status, 1);
}

// The four ways Notepad saves a command file, checked: UTF-8 with a `file` name beyond ASCII is
// warned of (the game names the file in its code page), UTF-8 with a mark as well, Windows-1252
// ("ANSI") passes, and UTF-16 ("Unicode") is refused with what to do instead.
TEST_F(CommandLine, CheckTellsEachOfNotepadsEncodings) {
    const std::string utf8Name =
        "warning utf8-name: the game reads \"caf\xC3\xA9\" in its code page: on a Western "
        "Windows file names fl_file\\caf\xC3\x83\xC2\xA9.txt; save the command file as ANSI "
        "for fl_file\\caf\xC3\xA9.txt\n";
    const std::string utf16 = "the file is UTF-16 (Notepad's \"Unicode\"), which the game does "
                              "not read: save it as UTF-8 or ANSI\n";
    const std::string mark = "warning bom: the file starts with a byte-order mark (as Notepad "
                             "saves UTF-8): load skips it, earlier builds of the mission refuse "
                             "the first line for it\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::string out;
        int status;
    };
    const std::string lines = "grp 0 LP1\r\nfile caf\xC3\xA9\r\nsave grp\r\n";
    const std::vector<Case> cases = {
        {"utf8", lines, "utf8.txt:2: " + utf8Name, 0},
        {"marked", "\xEF\xBB\xBF" + lines, "marked.txt:1: " + mark + "marked.txt:2: " + utf8Name, 0},
        {"ansi", "grp 0 LP1\r\nfile caf\xE9\r\nsave grp\r\n", "", 0},
        {"utf16le", std::string("\xFF\xFEg\0r\0p\0 \0\x30\0", 12), "utf16le.txt:1: encoding: " + utf16, 1},
        {"utf16be", std::string("\xFE\xFF\0g\0r\0p", 8), "utf16be.txt:1: encoding: " + utf16, 1},
        {"unmarked16", std::string("g\0r\0p\0", 6), "unmarked16.txt:1: encoding: " + utf16, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(folder_ / (std::string(c.name) + ".txt"), c.bytes);
        const SimRun run = sim("--check " + std::string(c.name) + ".txt --dir game");
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.status, c.status);
    }
}

// A scenario saved with a byte-order mark starts its game; a UTF-16 one is refused, not run as
// lines of chat.
TEST_F(CommandLine, AScenarioStartsAfterItsByteOrderMarkAndUtf16IsRefused) {
    writeFile(folder_ / "marked.kscn", "\xEF\xBB\xBF:init\r\n:show time\r\n");
    const SimRun marked = sim("--script marked.kscn");
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_THAT(marked.out, HasSubstr("\n:init\n  => InitProc()\n"));
    writeFile(folder_ / "unicode.kscn", std::string("\xFF\xFE:\0i\0n\0i\0t\0", 12));
    const SimRun unicode = sim("--script unicode.kscn");
    EXPECT_EQ(unicode.status, 1);
    EXPECT_THAT(unicode.err, HasSubstr("cannot run unicode.kscn: the file is UTF-16"));
}

// The example siege passes the check of its lines, but its repeating waves fill the 30
// fight-group slots late in the game: the look-ahead tells when, at the time line behind each.
TEST_F(CommandLine, CheckLooksAheadAndReportsLaterRefusalsAtTheTimeLineBehindThem) {
    const std::string siege = KESTRANE_SIEGE;
    const SimRun run =
        sim("--check '" + siege + "' --advance 100000 --dir game --timeline siege.svg");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    const std::string every = siege + ":10: time 1 3000,4000 1 R: at time ";
    EXPECT_THAT(run.out, ::testing::StartsWith(
                             every + "65238: Logic error: Buffer overflow\n" + siege +
                             ":10: hint: 30 fight groups are alive and none is empty, so this "
                             "wave is refused: kill makes room, fewer repeating time entries send "
                             "fewer waves, and :defend T (--defend T) plays as if each wave were "
                             "destroyed T ticks after it came\n" +
                             siege + ":12: time 0 6000 1 R: at time 66000: Logic error: Buffer "
                             "overflow\n"));
    // Each refusal once, its hint once for its line.
    EXPECT_THAT(run.out, HasSubstr(every + "96529: Logic error: Buffer overflow\n"));
    int refusals = 0;
    for (std::size_t at = run.out.find("Buffer overflow"); at != std::string::npos;
         at = run.out.find("Buffer overflow", at + 1)) {
        ++refusals;
    }
    EXPECT_EQ(refusals, 16);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 16 + 2);
    // Its chart shows them, and the fight groups reaching 30.
    const std::string chart = readFile(folder_ / "siege.svg");
    EXPECT_THAT(chart, HasSubstr(">Logic error: Buffer overflow</text>"));
    EXPECT_THAT(chart, HasSubstr(">now 30, at most 30</text>"));

    // Not as far, or with each wave destroyed 3000 ticks after it came: nothing refused.
    for (const char* settings : {"--advance 60000", "--advance 100000 --defend 3000"}) {
        SCOPED_TRACE(settings);
        const SimRun run = sim("--check '" + siege + "' " + settings + " --strict --dir game");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.status, 0);
    }
}

TEST_F(CommandLine, CheckLooksAheadAtTimeEntriesThatWillSpawnNothingSound) {
    writeFile(folder_ / "drill.txt",
              "time 3 500 1\n"
              "grp 4 LP1\n"
              "time 4 900 0\n");
    const SimRun run = sim("--check drill.txt --advance 600 --dir game");
    EXPECT_EQ(run.out,
              "drill.txt:1: warning empty-definition: time entry 3 spawns group definition 3, "
              "which is empty: each of its waves is an empty group\n"
              "drill.txt:1: warning unset-location: no spawn location is set: time entry 3 will "
              "be refused when it fires (loc 0 X,Y sets one)\n"
              "drill.txt:1: time 3 500 1: at time 500: Logic error: External data required\n"
              "drill.txt:1: hint: no spawn location set: loc 0 X,Y first\n");
    EXPECT_EQ(run.status, 1);
}

// A timer that a loaded file set up is told at the checked file's `load` line and below it at
// each line down to the one that set it up, never under the module's name for its timer. When
// the load drew a report or saved, which lines ran is unsure: the `load` line alone is named.
TEST_F(CommandLine, CheckLooksAheadAtTheLinesOfLoadedFiles) {
    fs::create_directory(folder_ / "fl_file");
    writeFile(folder_ / "fl_file/inner.txt", "grp 4 LP1\ntime 4 500 1 R\nreset loc\n");
    writeFile(folder_ / "fl_file/outer.txt", "loc 0 10,10\nload inner\nnoop a\nnoop b\n");
    // Read as load reads it: the byte-order mark and the CRs are no part of the lines.
    writeFile(folder_ / "fl_file/deepest.txt", "\xEF\xBB\xBFgrp 4 LP1\r\ntime 4 500 1\r\n");
    writeFile(folder_ / "fl_file/middle.txt", "noop m\nload deepest\n");
    writeFile(folder_ / "fl_file/top.txt", "load middle\n");
    writeFile(folder_ / "fl_file/sloppy.txt", "grp 4 LP1\ntime 4 500 1\nbogus\n");
    writeFile(folder_ / "fl_file/top_of_sloppy.txt", "load sloppy\n");
    writeFile(folder_ / "fl_file/saving.txt", "grp 4 LP1\ntime 4 500 1\nfile scratch\nsave grp\n");
    writeFile(folder_ / "fl_file/top_of_saving.txt", "load saving\n");
    writeFile(folder_ / "chat.kscn", ":init\n:chat 0 time 4 500 1\nversion\n");
    const std::string unset = "warning unset-location: no spawn location is set: time entry 4 "
                              "will be refused when it fires (loc 0 X,Y sets one)\n";
    const std::string refused = ": Logic error: External data required\n";
    const std::string hint = "hint: no spawn location set: loc 0 X,Y first\n";
    struct Case {
        const char* arguments;
        std::string out;
    };
    const Case cases[] = {
        {"fl_file/outer.txt --advance 1000",
         "fl_file/outer.txt:2: load inner\nfl_file/inner.txt:2: " + unset +
             "fl_file/outer.txt:2: load inner\n"
             "fl_file/inner.txt:2: time 4 500 1 R: at time 500" + refused +
             "fl_file/inner.txt:2: " + hint +
             "fl_file/outer.txt:2: load inner\n"
             "fl_file/inner.txt:2: time 4 500 1 R: at time 1000" + refused},
        {"fl_file/top.txt --advance 500",
         "fl_file/top.txt:1: load middle\nfl_file/middle.txt:2: load deepest\n"
         "fl_file/deepest.txt:2: " + unset +
             "fl_file/top.txt:1: load middle\nfl_file/middle.txt:2: load deepest\n"
             "fl_file/deepest.txt:2: time 4 500 1: at time 500" + refused +
             "fl_file/deepest.txt:2: " + hint},
        {"fl_file/top_of_sloppy.txt --advance 500",
         "fl_file/top_of_sloppy.txt:1: load sloppy: Format error: Invalid module name\n"
         "fl_file/top_of_sloppy.txt:1: hint: did you mean load?\n"
         "fl_file/top_of_sloppy.txt:1: " + unset +
             "fl_file/top_of_sloppy.txt:1: load sloppy: at time 500" + refused +
             "fl_file/top_of_sloppy.txt:1: " + hint},
        // A loaded file that saves may change the files it loads.
        {"fl_file/top_of_saving.txt --advance 500",
         "fl_file/top_of_saving.txt:1: " + unset +
             "fl_file/top_of_saving.txt:1: load saving: at time 500" + refused +
             "fl_file/top_of_saving.txt:1: " + hint},
        // A timer set up by no line of the file: after its last line, named for what it is.
        {"chat.kscn --advance 500",
         "chat.kscn:3: time entry 4: at time 500" + refused + "chat.kscn:3: " + hint},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments);
        const SimRun run = sim(std::string("--check ") + test.arguments);
        EXPECT_EQ(run.out, test.out);
        EXPECT_EQ(run.status, 1);
    }
}

// A timer refused every 100 ticks: its first ten refusals printed, then how many more came.
TEST_F(CommandLine, CheckLooksAheadPrintsARepeatedRefusalAFewTimesThenCountsIt) {
    writeFile(folder_ / "drill.txt", "grp 4 LP1\ntime 4 100 1 R\n");
    const SimRun run = sim("--check drill.txt --advance 250000 --dir game");
    std::string out = "drill.txt:2: warning unset-location: no spawn location is set: time entry "
                      "4 will be refused when it fires (loc 0 X,Y sets one)\n";
    const std::string refused = ": Logic error: External data required\n";
    for (int time = 100; time <= 1000; time += 100) {
        out += "drill.txt:2: time 4 100 1 R: at time " + std::to_string(time) + refused;
        if (time == 100) out += "drill.txt:2: hint: no spawn location set: loc 0 X,Y first\n";
    }
    out += "drill.txt:2: time 4 100 1 R: and 2490 more times, the last at time 250000" + refused;
    EXPECT_EQ(run.out, out);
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
}

// A game loads only into the deliverable that saved it; a file written before the deliverable
// was kept loads into any, as it did.
TEST_F(CommandLine, ASavedGameLoadsOnlyIntoItsOwnDeliverable) {
    writeFile(folder_ / "save.kscn", ":init\n:save eden\n");
    ASSERT_EQ(sim("--script save.kscn --build sandbox_alt_eden").status, 0);
    const std::string saved = readFile(folder_ / "eden.ksave");
    EXPECT_THAT(saved, HasSubstr("\nbuild sandbox_alt_eden\n"));
    writeFile(folder_ / "load.kscn", ":load eden\n:advance 1\n");
    EXPECT_EQ(sim("--script load.kscn --build sandbox_alt_eden").status, 0);
    const SimRun other = sim("--script load.kscn --build sandbox_plymouth");
    EXPECT_EQ(other.status, 1);
    EXPECT_THAT(other.err, HasSubstr("load.kscn:1: the game eden was saved by sandbox_alt_eden; "
                                     "this is sandbox_plymouth, which cannot load it"));
    const std::size_t build = saved.find("build ");
    writeFile(folder_ / "eden.ksave",
              saved.substr(0, build) + saved.substr(saved.find('\n', build) + 1));
    EXPECT_EQ(sim("--script load.kscn --build sandbox_plymouth").status, 0);
}

// A save that fails leaves the game saved before under that name, and no file of its own.
TEST_F(CommandLine, AFailedSaveKeepsTheGameSavedBefore) {
    writeFile(folder_ / "first.kscn", ":init\n:save game\n");
    ASSERT_EQ(sim("--script first.kscn").status, 0);
    const std::string first = readFile(folder_ / "game.ksave");
    std::string bigger = ":init\n";
    for (int i = 0; i < 100; ++i) bigger += ":unit 1 10 10 0\n";
    writeFile(folder_ / "bigger.kscn", bigger + ":save game\n");
    auto leftOver = [this] {
        int files = 0;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            files += entry.path().filename().string().find(".writing-") != std::string::npos;
        }
        return files;
    };

    // A full disk: here a limit on the size of a file the program writes.
    const std::string limit = std::to_string(first.size() + 100);
    const SimRun full = sim("--script bigger.kscn", "trap '' XFSZ; prlimit --fsize=" + limit + " --");
    EXPECT_EQ(full.status, 1);
    EXPECT_THAT(full.err, HasSubstr("cannot write the saved game game.ksave: File too large"));
    EXPECT_EQ(readFile(folder_ / "game.ksave"), first);
    EXPECT_EQ(leftOver(), 0);

    // A folder in the file's place stays as it is.
    fs::create_directory(folder_ / "folder.ksave");
    writeFile(folder_ / "folder.kscn", ":init\n:save folder\n");
    const SimRun folder = sim("--script folder.kscn");
    EXPECT_EQ(folder.status, 1);
    EXPECT_THAT(folder.err, HasSubstr("cannot write the saved game folder.ksave: Is a directory"));
    EXPECT_TRUE(fs::is_directory(folder_ / "folder.ksave"));
    EXPECT_EQ(leftOver(), 0);
}

// A link named like the saved game is replaced by the game, not written through.
TEST_F(CommandLine, ASaveReplacesALinkInsteadOfWritingThroughIt) {
    writeFile(folder_ / "outside.txt", "keep me\n");
    fs::create_directory(folder_ / "games");
    fs::create_symlink("../outside.txt", folder_ / "games/game.ksave");
    writeFile(folder_ / "save.kscn", ":init\n:save game\n");
    ASSERT_EQ(sim("--script save.kscn --dir games").status, 0);
    EXPECT_EQ(readFile(folder_ / "outside.txt"), "keep me\n");
    EXPECT_FALSE(fs::is_symlink(folder_ / "games/game.ksave"));
    EXPECT_THAT(readFile(folder_ / "games/game.ksave"), HasSubstr("kestrane-sim saved game"));
}

// The names Windows keeps for devices are no saved games on any system, so that a game saved
// here loads there; names that only look like them are.
TEST_F(CommandLine, DeviceNamesOfWindowsAreRefusedForSavedGames) {
    for (const char* name : {"CON", "nul", "aux.x", "NUL:", "com1", "LPT9.txt", "sub/Prn", "Con.a.b",
                             "COM\xC2\xB9", "lpt\xC2\xB3.x", "conout$"}) {
        for (const char* directive : {":save", ":load"}) {
            SCOPED_TRACE(std::string(directive) + " " + name);
            writeFile(folder_ / "device.kscn", std::string(":init\n") + directive + " " + name + "\n");
            const SimRun run = sim("--script device.kscn");
            EXPECT_EQ(run.status, 1);
            EXPECT_THAT(run.err, HasSubstr("device.kscn:2: \"" + std::string(name) +
                                           "\" names a device on Windows"));
        }
    }
    for (const char* name : {"COM0", "console", "com10", "nulled", "COM\xC2\xB4"}) {
        SCOPED_TRACE(name);
        writeFile(folder_ / "plain.kscn", std::string(":init\n:save ") + name + "\n:load " + name + "\n");
        EXPECT_EQ(sim("--script plain.kscn").status, 0) << sim("--script plain.kscn").err;
    }
}

// Every other file the simulator writes is refused a device's name too: a picture or a file
// drawn into NUL would be reported as written and be lost.
TEST_F(CommandLine, DeviceNamesOfWindowsAreRefusedForEveryFileWritten) {
    for (const char* line : {":show map NUL.svg", ":show timeline nul.x.svg",
                             ":show map pictures/COM\xC2\xB2.svg", ":file aux\nx\n:end"}) {
        SCOPED_TRACE(line);
        writeFile(folder_ / "device.kscn", std::string(":init\n") + line + "\n");
        const SimRun run = sim("--script device.kscn");
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr("names a device on Windows"));
    }
    for (const char* option : {"--map nul.svg", "--timeline Con.svg"}) {
        SCOPED_TRACE(option);
        writeFile(folder_ / "plain.kscn", ":init\n");
        const SimRun run = sim("--script plain.kscn " + std::string(option));
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr("names a device on Windows"));
    }
}

// A saved game is kept in memory by the file it went to: two spellings of one file are one game.
TEST_F(CommandLine, ASavedGameIsKeptByItsFileNotItsSpelling) {
    fs::create_directory(folder_ / "sub");
    writeFile(folder_ / "spelling.kscn",
              ":init\n:save a\n:advance 5\n:save ./a\n:load a\n:show time\n:save sub\\b\n"
              ":advance 5\n:load sub/b\n:show time\n");
    const SimRun run = sim("--script spelling.kscn");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(":load a\n"));
    EXPECT_THAT(run.out, HasSubstr(":show time\n  time 5\n:save sub\\b"));
    EXPECT_THAT(run.out, HasSubstr(":load sub/b\n"));
    EXPECT_THAT(run.out, HasSubstr(":show time\n  time 5\n:unload"));
}

// Words of a saved game that the terminal would act on (escape sequences in the build's name, a
// trigger's callback or a strike's source) are refused as damage and shown visibly.
TEST_F(CommandLine, ControlBytesOfASavedGameAreShownVisibly) {
    writeFile(folder_ / "save.kscn", ":init\n:advance 1\n:save game\n");
    ASSERT_EQ(sim("--script save.kscn").status, 0);
    const std::string saved = readFile(folder_ / "game.ksave");
    const auto replaced = [&](const std::string& from, const std::string& to) {
        const std::size_t at = saved.find(from);
        return at == std::string::npos ? std::string() : saved.substr(0, at) + to + saved.substr(at + from.size());
    };
    const std::size_t trigger = saved.find("\ntrigger ");
    ASSERT_NE(trigger, std::string::npos) << saved;
    const std::string triggerLine = saved.substr(trigger + 1, saved.find('\n', trigger + 1) - trigger - 1);
    const std::string callback = triggerLine.substr(triggerLine.rfind(' ') + 1);
    struct Case {
        std::string file;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {replaced("build sandbox_plymouth", "build \x1b]0;owned\x07"), "\\x1b]0;owned\\x07"},
        {replaced(" " + callback + "\n", " \x1b[2J" + callback + "\n"), "\\x1b[2J"},
        {replaced(" plymouth ", " \x1b[31m "), "\\x1b[31m"},
    };
    writeFile(folder_ / "load.kscn", ":load game\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_FALSE(c.file.empty());
        writeFile(folder_ / "game.ksave", c.file);
        const SimRun run = sim("--script load.kscn");
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr("is damaged"));
        EXPECT_THAT(run.err, HasSubstr(c.shown));
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    }
}

// A save reaches the disk before it takes the old game's place, and the folder keeps the new name.
TEST_F(CommandLine, ASaveIsOnTheDiskBeforeAndAfterItReplacesTheOldGame) {
    if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no strace";
    writeFile(folder_ / "save.kscn", ":init\n:save game\n");
    // A sanitized build's leak check cannot run under strace: it is left out of this one run.
    const SimRun run = sim("--script save.kscn",
                           "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                           "strace -f -o calls.txt -e trace=fsync,rename,renameat,renameat2");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string calls = readFile(folder_ / "calls.txt");
    const std::size_t rename = calls.find("game.ksave\")");
    ASSERT_NE(rename, std::string::npos) << calls;
    const std::size_t before = calls.rfind("fsync(", rename);
    const std::size_t after = calls.find("fsync(", rename);
    EXPECT_NE(before, std::string::npos) << calls;
    EXPECT_NE(after, std::string::npos) << calls;
}

}  // namespace
