// The simulator meets files no player meant to give it: damaged saved games or those of another
// deliverable, a named pipe or a folder where a command file should be, a command file with
// escape sequences. Each is refused at once with a clear report, or shown harmlessly. Built
// twice: against kestrane-sim, and against kestrane.exe and its DLL under Wine (SIM_COMMAND
// names the program as shell words).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/damaged_saved_games.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing_support::readFile;
using testing_support::writeFile;

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef WINE
        const std::string check = std::string("'" WINE "' --check >/dev/null 2>&1");
        if (std::system(check.c_str()) != 0) {
            GTEST_SKIP() << "Wine cannot run here (tools/wine --check)";
        }
#endif
    }

    // The simulator with `arguments`, stopped after `seconds` if it has not ended by then.
    testing_support::ProgramRun sim(const std::string& arguments, int seconds = 120) const {
        return testing_support::runIn(
            folder_, "timeout " + std::to_string(seconds) + " " SIM_COMMAND " " + arguments);
    }

    testing_support::ScratchFolder scratch_{"kestrane_hostile_files"};
    const fs::path folder_ = scratch_.path();
};

// A missing, foreign or damaged saved game, or one of another deliverable, is a scenario error
// that names the file, and the damaged line with what is wrong on it; the latest time a game may
// reach loads, and the play after it stops before the time could wrap.
TEST_F(HostileFiles, ADamagedSavedGameIsRefusedWithItsFileAndLine) {
    writeFile(folder_ / "save.kscn", ":init\ngrp 3 AT2 CC1\nloc 4 20,30 2\nspwn 3\ntime 3 200 1 R\n"
                                     "evnt 300,600\n:advance 100\n:save game\n");
    ASSERT_EQ(sim("--script save.kscn").status, 0);
    const std::string saved = readFile(folder_ / "game.ksave");
    writeFile(folder_ / "load.kscn", ":load game\n:advance 700\n");

    struct Case {
        std::string content;  // empty: no file
        std::string error;
    };
    std::vector<Case> cases = {
        {"", "load.kscn:1: no game was saved as game (no file game.ksave in the game folder)"},
        {"kestrane-sim saved game, version 0\n",
         "load.kscn:1: the file game.ksave is no saved game of this simulator"},
        {saved.substr(0, saved.find("region ")) + "region 0g\nend\n",
         "the saved game game.ksave is damaged at line"},
        {saved.substr(0, saved.size() / 2), "the saved game game.ksave is damaged at line"},
        {testing_support::withWord(saved, "time", 1, "9007199254740992"),
         "load.kscn:2: the game's time would pass 9007199254740992"},
        {testing_support::withWord(saved, "build", 1, "sandbox_alt_eden"),
         "load.kscn:1: the game game was saved by sandbox_alt_eden; this is sandbox_plymouth, "
         "which cannot load it"},
    };
    for (const auto& damage : testing_support::readSavedGameDamages(DAMAGED_SAVED_GAMES)) {
        cases.push_back({testing_support::damaged(saved, damage),
                         "load.kscn:1: " + testing_support::refusal(saved, damage, "game.ksave")});
    }
    ASSERT_GT(cases.size(), 6u) << "no rows read from " DAMAGED_SAVED_GAMES;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fs::remove(folder_ / "game.ksave");
        if (!c.content.empty()) writeFile(folder_ / "game.ksave", c.content);
        const testing_support::ProgramRun run = sim("--script load.kscn");
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr(c.error));
    }
}

// Other runs saving the same game over and over never let a load meet a half-written file: each
// save is whole before it takes the old one's place. (Under Wine a save may instead fail while a
// load reads the file, as on Windows; it then keeps the old game and says so.)
TEST_F(HostileFiles, ALoadNeverMeetsAGameHalfSavedByAnotherRun) {
#ifdef WINE
    constexpr int kLoads = 20;
#else
    constexpr int kLoads = 300;
#endif
    std::string save = ":init\n";
    for (int i = 0; i < 400; ++i) save += ":unit 1 " + std::to_string(i % 200) + " 10 0\n";
    for (int i = 0; i < 20; ++i) save += ":save game\n";
    writeFile(folder_ / "save.kscn", save);
    writeFile(folder_ / "load.kscn", ":load game\n");
    ASSERT_EQ(sim("--script save.kscn").status, 0);
    const std::string saver =
        "(while [ ! -e stop ]; do " SIM_COMMAND " --script save.kscn >/dev/null 2>&1; done) & ";
    const std::string loads =
        "for i in $(seq " + std::to_string(kLoads) + "); do " SIM_COMMAND
        " --script load.kscn >/dev/null 2>>loads.txt || echo failed >>loads.txt; done; ";
    const testing_support::ProgramRun run =
        testing_support::runIn(folder_, saver + "saver=$!; " + loads + "touch stop; wait $saver");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(folder_ / "loads.txt"), "");
}

// A named pipe or a folder where a command file should be is refused at once, as a file that
// cannot be opened is: nothing waits for a writer or a reader that never comes.
TEST_F(HostileFiles, APipeOrAFolderIsNoCommandFile) {
    fs::create_directories(folder_ / "fl_file/folder.txt");
    ASSERT_EQ(std::system(("mkfifo '" + (folder_ / "fl_file/pipe.txt").string() + "'").c_str()), 0);
    writeFile(folder_ / "missing.kscn", "grp 0 LP3\nfile missing/x\nsave grp\nload missing/x\n");
    const std::string refusals = sim("--script missing.kscn").out;
    for (const char* name : {"pipe", "folder"}) {
        SCOPED_TRACE(name);
        const std::string script = "grp 0 LP3\nfile " + std::string(name) + "\nsave grp\nload " + name + "\n";
        writeFile(folder_ / "odd.kscn", script);
        const testing_support::ProgramRun run = sim("--script odd.kscn", 30);
        EXPECT_EQ(run.status, 0) << run.err;
        // The same reports as for a file in a folder that does not exist.
        std::string expected = refusals;
        for (std::size_t at; (at = expected.find("missing/x")) != std::string::npos;) {
            expected.replace(at, 9, name);
        }
        EXPECT_EQ(run.out, expected);
    }
}

// The check's look-ahead follows a `load` into its files as the module reads them: a file that
// loads itself is followed no deeper, and a named pipe is not opened. The timer stays at the
// line sure to have set it up.
TEST_F(HostileFiles, TheLookAheadFollowsNoLoadIntoItselfOrAPipe) {
    ASSERT_EQ(std::system(("mkfifo '" + (folder_ / "fl_file/pipe.txt").string() + "'").c_str()), 0);
    writeFile(folder_ / "fl_file/self.txt", "grp 4 LP1\ntime 4 500 1\nload self\n");
    writeFile(folder_ / "self.txt", "load self\n");
    writeFile(folder_ / "pipe.txt", "grp 4 LP1\ntime 4 500 1\nload pipe\n");
    const std::string refused = ": at time 500: Logic error: External data required\n";
    const std::pair<const char*, std::string> cases[] = {
        {"self.txt", "self.txt:1: load self" + refused},
        {"pipe.txt", "pipe.txt:2: time 4 500 1" + refused},
    };
    for (const auto& [file, told] : cases) {
        SCOPED_TRACE(file);
        const testing_support::ProgramRun run =
            sim("--check " + std::string(file) + " --advance 500", 30);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_THAT(run.out, HasSubstr(told));
    }
}

// A shared command file's escape sequences (C1 controls too) reach the terminal only as visible
// text.
TEST_F(HostileFiles, ControlBytesOfACommandFileArePrintedVisibly) {
    writeFile(folder_ / "drill.txt", "\x1b]0;owned\x07 grp \xc2\x9b" "2J\n");
    const testing_support::ProgramRun check = sim("--check drill.txt --dir game");
    EXPECT_EQ(check.out.find('\x1b'), std::string::npos);
    EXPECT_THAT(check.out, HasSubstr("drill.txt:1: \\x1b]0;owned\\x07 grp \\xc2\\x9b2J: "));
    fs::create_directories(folder_ / "game/fl_file");
    writeFile(folder_ / "game/fl_file/drill.txt", "\x1b[2J\x07\r\n");
    writeFile(folder_ / "show.kscn", ":show file drill\n");
    const testing_support::ProgramRun show = sim("--script show.kscn --dir game");
    EXPECT_THAT(show.out, HasSubstr(":show file drill\n  | \\x1b[2J\\x07\\r\n"));
}

// Files of every encoding are told plainly, and no device takes a file: a UTF-16 command file is
// refused with what to do, a byte-order mark inside a file is shown and warned of, a `file` name
// in UTF-8 is warned of, a scenario with a mark runs its :init, and COM¹ saves no game.
TEST_F(HostileFiles, FilesOfEveryEncodingAreToldPlainly) {
    writeFile(folder_ / "unicode.txt", std::string("\xFF\xFEg\0r\0p\0", 8));
    const testing_support::ProgramRun unicode = sim("--check unicode.txt --dir game");
    EXPECT_EQ(unicode.status, 1);
    EXPECT_THAT(unicode.out, HasSubstr("unicode.txt:1: encoding: the file is UTF-16 (Notepad's "
                                       "\"Unicode\"), which the game does not read: save it as "
                                       "UTF-8 or ANSI"));
    writeFile(folder_ / "marks.txt", "grp 0 LP1\r\n\xEF\xBB\xBFload x\r\nfile caf\xC3\xA9\r\n");
    const testing_support::ProgramRun marks = sim("--check marks.txt --dir game");
    EXPECT_THAT(marks.out, HasSubstr("marks.txt:2: \\xef\\xbb\\xbfload x: "));
    EXPECT_THAT(marks.out, HasSubstr("marks.txt:2: warning byte-order-mark: "));
    EXPECT_THAT(marks.out, HasSubstr("marks.txt:3: warning utf8-name: the game reads \"caf\xC3\xA9\" "
                                     "in its code page: on a Western Windows file names "
                                     "fl_file\\caf\xC3\x83\xC2\xA9.txt"));
    writeFile(folder_ / "marked.kscn", "\xEF\xBB\xBF:init\r\n:save COM\xC2\xB9\r\n");
    const testing_support::ProgramRun marked = sim("--script marked.kscn --dir game");
    EXPECT_THAT(marked.out, HasSubstr(":init\n  => InitProc()"));
    EXPECT_EQ(marked.status, 1);
    EXPECT_THAT(marked.err, HasSubstr("marked.kscn:2: \"COM\xC2\xB9\" names a device on Windows"));
}

}  // namespace
