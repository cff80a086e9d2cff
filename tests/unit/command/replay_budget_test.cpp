// A replay is bounded: files being run are known by the file itself, whatever the spelling of
// their names, and one replay runs at most kMaxReplayLoads files, kMaxReplayLines lines and holds
// at most kMaxReplayBytes of text at once. Past a bound it stops with one report and keeps what
// its lines did.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command/control.h"
#include "command/load_module.h"
#include "mission/register_modules.h"
#include "tests/unit/command/in_game_folder.h"

namespace {

using Lines = std::vector<std::string>;
const char kAlreadyRead[] = "Filesystem error: File already read|158";
const char kBudget[] = "Logic error: Buffer overflow|158";

class ReplayBudget : public InGameFolder {
protected:
    static void SetUpTestSuite() {
        InGameFolder::SetUpTestSuite();
        std::filesystem::create_directory("fl_file/sub");
        registerModules(control);
    }

    static Lines run(const char* line) {
        control.handleMessage(line, 0);
        return takeHostMessages();
    }
    static void expectRunEnded(const char* typed) {
        EXPECT_EQ(control.lineAreaBeginRef, &control.lineAreaBegin);
        EXPECT_EQ(control.lineAreaEndRef, &control.lineAreaEnd);
        EXPECT_STREQ(control.lineAreaBegin, typed);
    }
    static Lines count(const Lines& messages, const std::string& text) {
        Lines others;
        for (const std::string& message : messages) {
            if (message != text) others.push_back(message);
        }
        return others;
    }

    static inline char lastLine[60];
    static inline BasicSControl control{lastLine, lastLine + sizeof(lastLine)};
};

// Every spelling of a running file's name, and a link to it, names the file that is running.
TEST_F(ReplayBudget, ARunningFileIsKnownUnderEverySpelling) {
    std::ofstream("fl_file/self.txt") << "load self\nload \\self\nload \\\\self\nload /self\n"
                                         "load sub\\..\\self\nload alias\nload sub\\\\up\nversion\n";
    ASSERT_EQ(symlink("self.txt", "fl_file/alias.txt"), 0);
    ASSERT_EQ(symlink("../self.txt", "fl_file/sub/up.txt"), 0);
    const Lines refused = {kAlreadyRead, kAlreadyRead, kAlreadyRead, kAlreadyRead,
                           "Filesystem error: Invalid file name|158", kAlreadyRead, kAlreadyRead,
                           kVersionMessage};
    EXPECT_EQ(run("load self"), refused);
    EXPECT_EQ(run("load \\\\alias"), refused);
}

// A file of twelve lines that load it under other names ran through every order of its lines;
// now each of them is refused once.
TEST_F(ReplayBudget, AFileLoadingItselfUnderManyNamesRunsOnce) {
    std::ofstream file("fl_file/many.txt");
    std::string spelling = "many";
    for (int i = 0; i < 12; ++i) {
        file << "load " << spelling << '\n';
        spelling = "\\" + spelling;
    }
    file.close();
    EXPECT_EQ(run("load many"), Lines(12, kAlreadyRead));
}

// Twenty files each loading the next twice would run 2^20 - 1 loads: the replay stops at the
// 10,000th with one report, after the lines before it ran.
TEST_F(ReplayBudget, LoadsStopAtTheBudget) {
    const int files = 20;
    for (int i = 0; i < files; ++i) {
        std::ofstream file("fl_file/t" + std::to_string(i) + ".txt");
        if (i + 1 < files) {
            file << "load t" << i + 1 << "\nload t" << i + 1 << '\n';
        } else {
            file << "version\n";
        }
    }
    const Lines messages = run("load t0");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), kBudget);
    EXPECT_EQ(count(messages, kVersionMessage), Lines({kBudget}));
    // Every file is read by its own load line, the last file once per version line: the
    // first 10,000 loads ran, and the leaves among them showed the version.
    EXPECT_GT(messages.size(), 1000u);
    expectRunEnded("load t0");
    // The next replay has a budget of its own.
    EXPECT_EQ(run("load t15"), Lines(16, kVersionMessage));
}

// A thousand loads of a file of a thousand lines make 1,001,000 lines: the replay stops before
// the 1,000,001st.
TEST_F(ReplayBudget, LinesStopAtTheBudget) {
    {
        std::ofstream outer("fl_file/outer.txt");
        for (int i = 0; i < 1000; ++i) outer << "load inner\n";
        std::ofstream inner("fl_file/inner.txt");
        for (int i = 0; i < 999; ++i) inner << "noop\n";
        inner << "version\n";
    }
    const Lines messages = run("load outer");
    EXPECT_EQ(messages.size(), 1000u);
    EXPECT_EQ(count(messages, kVersionMessage), Lines({kBudget}));
    EXPECT_EQ(messages.back(), kBudget);
    expectRunEnded("load outer");
}

// Nested files of 15 MB each: the fifth would hold 75 MB at once.
TEST_F(ReplayBudget, TextHeldAtOnceStopsAtTheBudget) {
    const long size = 15L * 1024 * 1024;
    for (int i = 0; i < 6; ++i) {
        const std::string path = "fl_file/heavy" + std::to_string(i) + ".txt";
        std::ofstream(path) << "load heavy" << i + 1 << "\nnoop ";
        ASSERT_EQ(truncate(path.c_str(), size), 0);
    }
    EXPECT_EQ(run("load heavy0"), Lines({kBudget}));
    expectRunEnded("load heavy0");
    EXPECT_EQ(run("load heavy3"), Lines({"Filesystem error: File not found|158"}));
}

}  // namespace
