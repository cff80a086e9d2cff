// The simulator as a user runs it: the program itself, started with options and files, its
// exit status, what it prints and what it leaves in its folder.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <algorithm>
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

// The text with word `index` of its first line that starts with `start` set to `word`.
std::string withWord(std::string text, const std::string& start, std::size_t index,
                     const std::string& word) {
    const std::size_t line = text.find("\n" + start) + 1;
    std::size_t begin = line;
    for (std::size_t i = 0; i < index; ++i) begin = text.find(' ', begin) + 1;
    const std::size_t end = text.find_first_of(" \n", begin);
    return text.replace(begin, end - begin, word);
}

// Each test works in a fresh, empty folder of its own, which is the current folder of every run.
class CommandLine : public ::testing::Test {
protected:

    // Runs the simulator with `arguments` (shell words; a redirection may follow them), started
    // by `starter` (shell words before the program) when one is given.
    SimRun sim(const std::string& arguments, const std::string& starter = "") const {
        const std::string command = "cd '" + folder_.string() + "' && " + starter + " '" KESTRANE_SIM
                                    "' " + arguments + " >out.txt 2>err.txt";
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

// A shared command file's escape sequences reach the terminal only as visible text.
TEST_F(CommandLine, ControlBytesOfAFileArePrintedVisibly) {
    writeFile(folder_ / "drill.txt", "\x1b]0;owned\x07 grp\n");
    const SimRun check = sim("--check drill.txt --dir game");
    EXPECT_EQ(check.out.find('\x1b'), std::string::npos);
    EXPECT_THAT(check.out, HasSubstr("drill.txt:1: \\x1b]0;owned\\x07 grp: "));
    fs::create_directories(folder_ / "game/fl_file");
    writeFile(folder_ / "game/fl_file/drill.txt", "\x1b[2J\x07\r\n");
    writeFile(folder_ / "show.kscn", ":show file drill\n");
    const SimRun show = sim("--script show.kscn --dir game");
    EXPECT_THAT(show.out, HasSubstr(":show file drill\n  | \\x1b[2J\\x07\\r\n"));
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
    // Values no game reaches: more players than the host's table, a time at the 64-bit limit,
    // a due time past 32 bits, a group of a player that cannot be.
    const std::string players = withWord(saved, "players ", 1, "100");
    const std::string time = withWord(saved, "time ", 1, "9223372036854775807");
    const std::string due = withWord(saved, "trigger ", 13, "4294967297");
    const std::string groupOwner = withWord(saved, "group ", 2, "8");
    const std::string colony = withWord(saved, "player 1 ", 4, "martian");
    const std::string made = withWord(saved, "made ", 2, "99999999");
    // The latest time a game may reach loads; the play after it stops before it could wrap.
    const std::string latest = withWord(saved, "time ", 1, "9007199254740992");
    const Case cases[] = {
        {nullptr, "load.kscn:1: no game was saved as game (no file game.ksave in the game folder)"},
        {"kestrane-sim saved game, version 0\n",
         "load.kscn:1: the file game.ksave is no saved game of this simulator"},
        {damagedRegion.c_str(), "the saved game game.ksave is damaged at line"},
        {cutOff.c_str(), "the saved game game.ksave is damaged at line"},
        {players.c_str(), "damaged at line 5: the player count 100 is out of range (0 to 8)"},
        {time.c_str(), "damaged at line 3: the time 9223372036854775807 is out of range"},
        {due.c_str(), "the due time 4294967297 is out of range (-2147483648 to 2147483747)"},
        {groupOwner.c_str(), "the group's player 8 is out of range (0 to 7)"},
        {colony.c_str(), "no colony \"martian\""},
        {made.c_str(), "the time the group was made 99999999 is out of range"},
        {latest.c_str(), "load.kscn:2: the game's time would pass 9007199254740992"},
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
    for (const char* name : {"CON", "nul", "aux.x", "NUL:", "com1", "LPT9.txt", "sub/Prn", "Con.a.b"}) {
        for (const char* directive : {":save", ":load"}) {
            SCOPED_TRACE(std::string(directive) + " " + name);
            writeFile(folder_ / "device.kscn", std::string(":init\n") + directive + " " + name + "\n");
            const SimRun run = sim("--script device.kscn");
            EXPECT_EQ(run.status, 1);
            EXPECT_THAT(run.err, HasSubstr("device.kscn:2: \"" + std::string(name) +
                                           "\" names a device on Windows"));
        }
    }
    for (const char* name : {"COM0", "console", "com10", "nulled"}) {
        SCOPED_TRACE(name);
        writeFile(folder_ / "plain.kscn", std::string(":init\n:save ") + name + "\n:load " + name + "\n");
        EXPECT_EQ(sim("--script plain.kscn").status, 0) << sim("--script plain.kscn").err;
    }
}

// A named pipe or a folder where a command file should be is refused at once, as a file that
// cannot be opened is: nothing waits for a writer or a reader that never comes.
TEST_F(CommandLine, APipeOrAFolderIsNoCommandFile) {
    fs::create_directories(folder_ / "fl_file/folder.txt");
    ASSERT_EQ(std::system(("mkfifo '" + (folder_ / "fl_file/pipe.txt").string() + "'").c_str()), 0);
    writeFile(folder_ / "missing.kscn", "grp 0 LP3\nfile missing/x\nsave grp\nload missing/x\n");
    const std::string refusals = sim("--script missing.kscn").out;
    for (const char* name : {"pipe", "folder"}) {
        SCOPED_TRACE(name);
        const std::string script = "grp 0 LP3\nfile " + std::string(name) + "\nsave grp\nload " + name + "\n";
        writeFile(folder_ / "odd.kscn", script);
        const SimRun run = sim("--script odd.kscn", "timeout 20");
        EXPECT_EQ(run.status, 0) << run.err;
        // The same reports as for a file in a folder that does not exist.
        std::string expected = refusals;
        for (std::size_t at; (at = expected.find("missing/x")) != std::string::npos;) {
            expected.replace(at, 9, name);
        }
        EXPECT_EQ(run.out, expected);
    }
}

}  // namespace
