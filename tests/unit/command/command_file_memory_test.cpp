// What command files cost in memory: a load holds one block about the size of each file, however
// many lines it has, and a save into a selected file allocates nothing. Only regular files inside
// the command folder, of 16 MB at most, are command files: a pipe, a device, a folder, a link out
// of the folder and a larger file are refused at once, before anything is read or could block.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "command/control.h"
#include "tests/support/alloc_counter.h"
#include "tests/unit/command/host_messages.h"

namespace {

using Lines = std::vector<std::string>;
const char kVersion[] = "v0.4.3-158|0";

// A file of `count` comment lines ending with a version line; its size in bytes.
std::size_t writeCommandFile(const std::string& path, int count) {
    std::ofstream out(path);
    for (int i = 0; i < count; ++i) out << "noop comment line " << i << '\n';
    out << "version\n";
    out.flush();
    return static_cast<std::size_t>(out.tellp());
}

class CommandFileMemory : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/kestrane-memory-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        ASSERT_EQ(chdir(pattern), 0);
        ASSERT_EQ(system("mkdir -p fl_file"), 0);
        registerModules(control);
    }
    void SetUp() override { takeHostMessages(); }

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
        EXPECT_EQ(takeHostMessages(), Lines({kVersion}));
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
    EXPECT_EQ(line, "noop v0.4.3-158");
}

const char kNotFound[] = "Filesystem error: File not found|158";
const char kNoSave[] = "Internal error: Loss of module integrity|158";

// A folder named like a command file is no command file.
TEST_F(CommandFileMemory, AFolderIsRefused) {
    ASSERT_EQ(mkdir("fl_file/folder.txt", 0755), 0);
    EXPECT_EQ(run("load folder"), Lines({kNotFound}));
    run("file folder");
    EXPECT_EQ(run("save version"), Lines({kNoSave}));
    EXPECT_EQ(run("version"), Lines({kVersion}));
}

// A pipe with no writer would block a load for ever, and one with no reader a save: both are
// refused at once.
TEST_F(CommandFileMemory, APipeIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo("fl_file/pipe.txt", 0644), 0);
    EXPECT_EQ(run("load pipe"), Lines({kNotFound}));
    run("file pipe");
    EXPECT_EQ(run("save version"), Lines({kNoSave}));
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

// Devices, reached through links that lead out of the command folder: never read, never written.
TEST_F(CommandFileMemory, DevicesAreRefused) {
    ASSERT_EQ(symlink("/dev/zero", "fl_file/zero.txt"), 0);
    ASSERT_EQ(symlink("/dev/null", "fl_file/null.txt"), 0);
    EXPECT_EQ(run("load zero"), Lines({kNotFound}));
    EXPECT_EQ(run("load null"), Lines({kNotFound}));
    run("file null");
    EXPECT_EQ(run("save version"), Lines({kNoSave}));
}

// A link inside the command folder may lead to another file of it, not out of it, and a link
// that leads nowhere is not followed to create a file.
TEST_F(CommandFileMemory, LinksCountOnlyInsideTheCommandFolder) {
    std::ofstream("outside.txt") << "version\n";
    std::ofstream("fl_file/inside.txt") << "version\n";
    ASSERT_EQ(symlink("../outside.txt", "fl_file/out.txt"), 0);
    ASSERT_EQ(symlink("inside.txt", "fl_file/in.txt"), 0);
    ASSERT_EQ(symlink("../nowhere.txt", "fl_file/dangling.txt"), 0);
    EXPECT_EQ(run("load out"), Lines({kNotFound}));
    EXPECT_EQ(run("load in"), Lines({kVersion}));
    run("file out");
    EXPECT_EQ(run("save version"), Lines({kNoSave}));
    run("file dangling");
    EXPECT_EQ(run("save version"), Lines({kNoSave}));
    EXPECT_NE(access("nowhere.txt", F_OK), 0);
    run("file in");
    EXPECT_EQ(run("save version"), Lines{});
    std::ifstream outside("outside.txt");
    std::string line, rest;
    EXPECT_TRUE(std::getline(outside, line));
    EXPECT_FALSE(std::getline(outside, rest));
    EXPECT_EQ(line, "version");
    // A folder link that leads out of the command folder is refused the same way.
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
