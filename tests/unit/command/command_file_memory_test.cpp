// What command files cost in memory: a load holds one block about the size of each file, however
// many lines it has, and a save into a selected file allocates nothing. Only regular files inside
// the command folder, of 16 MB at most, are command files: a pipe, a device, a folder, a link out
// of the folder and a larger file are refused at once, before anything is read or could block.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "command/control.h"
#include "mission/register_modules.h"
#include "tests/support/alloc_counter.h"
#include "tests/unit/command/in_game_folder.h"

namespace {

using Lines = std::vector<std::string>;

// A file of `count` comment lines ending with a version line; its size in bytes.
std::size_t writeCommandFile(const std::string& path, int count) {
    std::ofstream out(path);
    for (int i = 0; i < count; ++i) out << "noop comment line " << i << '\n';
    out << "version\n";
    out.flush();
    return static_cast<std::size_t>(out.tellp());
}

class CommandFileMemory : public InGameFolder {
protected:
    static void SetUpTestSuite() {
        InGameFolder::SetUpTestSuite();
        registerModules(control);
    }

    static Lines run(const char* line) {
        control.handleMessage(line, 0);
        return takeHostMessages();
    }

    static inline char lastLine[60];
    static inline BasicSControl control{lastLine, lastLine + sizeof(lastLine)};
};

// The line list is gone: a file of ten lines and one of ten thousand make the same few
// allocations (the path, the list entry, the file's block, its identity in the set of running
// files, the scratch line), and the bytes come to the file's size and a little more.
TEST_F(CommandFileMemory, LoadHoldsOneBlockPerFileWhateverItsLines) {
    for (int count : {10, 10000}) {
        SCOPED_TRACE(count);
        const std::size_t size = writeCommandFile("fl_file/a_file_of_lines.txt", count);
        {
            allocCounter::Armed armed;
            control.handleMessage("load a_file_of_lines", 0);
            EXPECT_LE(allocCounter::allocations(), 5u);
            EXPECT_LE(allocCounter::bytes(), size + 256);
        }
        EXPECT_EQ(takeHostMessages(), Lines({kVersionMessage}));
    }
}

TEST_F(CommandFileMemory, SaveIntoASelectedFileAllocatesNothing) {
    run("file saved_version");
    {
        allocCounter::Armed armed;
        control.handleMessage("save version", 0);
        EXPECT_EQ(allocCounter::allocations(), 0u);
    }
    EXPECT_TRUE(takeHostMessages().empty());
    EXPECT_EQ(run("load saved_version"), Lines{});
    std::ifstream saved("fl_file/saved_version.txt");
    std::string line;
    ASSERT_TRUE(std::getline(saved, line));
    EXPECT_EQ(line, kVersionLine);
}

const char kNotFound[] = "Filesystem error: File not found|158";
const char kNoSave[] = "Internal error: Loss of module integrity|158";

// Makes a link to `target` at the path it is given.
std::function<int(const char*)> linkTo(const char* target) {
    return [target](const char* path) { return symlink(target, path); };
}

// What stands in the command folder under a command file's name but is none: a load refuses it at
// once, before anything is read or could block, and a save into it writes nothing.
TEST_F(CommandFileMemory, WhatIsNoCommandFileIsNeitherReadNorWritten) {
    struct Case {
        const char* name;                      // as load and file take it: fl_file/NAME.txt
        std::function<int(const char*)> make;  // makes the entry there; 0 when it did
    };
    const Case cases[] = {
        {"folder", [](const char* path) { return mkdir(path, 0755); }},
        // A pipe with no writer would block a load for ever, and one with no reader a save.
        {"pipe", [](const char* path) { return mkfifo(path, 0644); }},
        // Devices, reached through links that lead out of the command folder.
        {"zero", linkTo("/dev/zero")},
        {"null", linkTo("/dev/null")},
        // A link that leads out of the command folder, and one that leads nowhere: it is not
        // followed to create a file.
        {"out", linkTo("../outside.txt")},
        {"dangling", linkTo("../nowhere.txt")},
    };
    std::ofstream("outside.txt") << "version\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("fl_file/") + c.name + ".txt";
        ASSERT_EQ(c.make(file.c_str()), 0);
        EXPECT_EQ(run((std::string("load ") + c.name).c_str()), Lines({kNotFound}));
        run((std::string("file ") + c.name).c_str());
        EXPECT_EQ(run("save version"), Lines({kNoSave}));
    }
    EXPECT_NE(access("nowhere.txt", F_OK), 0);
    std::ifstream outside("outside.txt");
    std::string line, rest;
    EXPECT_TRUE(std::getline(outside, line));
    EXPECT_FALSE(std::getline(outside, rest));
    EXPECT_EQ(line, "version");
    EXPECT_EQ(run("version"), Lines({kVersionMessage}));
}

// A pipe that has a writer is refused as well, and is not read from.
TEST_F(CommandFileMemory, APipeWithAWriterIsNotRead) {
    ASSERT_EQ(mkfifo("fl_file/fed_pipe.txt", 0644), 0);
    const int writer = open("fl_file/fed_pipe.txt", O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(write(writer, "version\n", 8), 8);
    EXPECT_EQ(run("load fed_pipe"), Lines({kNotFound}));
    close(writer);
}

// A link inside the command folder may lead to another file of it, and a folder link that leads
// out of the command folder is refused as a file link is.
TEST_F(CommandFileMemory, LinksCountOnlyInsideTheCommandFolder) {
    std::ofstream("fl_file/inside.txt") << "version\n";
    ASSERT_EQ(symlink("inside.txt", "fl_file/in.txt"), 0);
    EXPECT_EQ(run("load in"), Lines({kVersionMessage}));
    run("file in");
    EXPECT_EQ(run("save version"), Lines{});
    ASSERT_EQ(mkdir("elsewhere", 0755), 0);
    std::ofstream("elsewhere/x.txt") << "version\n";
    ASSERT_EQ(symlink("../elsewhere", "fl_file/away"), 0);
    EXPECT_EQ(run("load away\\x"), Lines({kNotFound}));
    run("file away\\y");
    EXPECT_EQ(run("save version"), Lines({kNoSave}));
    EXPECT_NE(access("elsewhere/y.txt", F_OK), 0);
}

// A file above 16 MB is refused before it is read: a load never asks for its size in memory.
TEST_F(CommandFileMemory, AFileAbove16MegabytesIsRefused) {
    ASSERT_EQ(truncate("fl_file/large.txt", 0), -1);
    std::ofstream("fl_file/large.txt").close();
    ASSERT_EQ(truncate("fl_file/large.txt", 16 * 1024 * 1024 + 1), 0);
    {
        allocCounter::Armed armed;
        EXPECT_EQ(run("load large"), Lines({kNotFound}));
        EXPECT_LE(allocCounter::bytes(), 4096u);
    }
    // Exactly 16 MB is read: one line of NUL bytes, an unknown command.
    ASSERT_EQ(truncate("fl_file/large.txt", 16 * 1024 * 1024), 0);
    EXPECT_EQ(run("load large"), Lines({"Format error: Invalid module name|52"}));
    // Nor does a save take a file past 16 MB.
    run("file large");
    EXPECT_EQ(run("save version"), Lines({kNoSave}));
}

}  // namespace
