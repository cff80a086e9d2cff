// What command files cost in memory: a load holds one block about the size of each file, however
// many lines it has, and a save into a selected file allocates nothing. Files that give no
// length (a pipe) or have nothing to read (a folder) are read as they are.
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
// allocations (the path, the list entry, the file's block, the scratch line), and the bytes
// come to the file's size and a little more.
TEST_F(CommandFileMemory, LoadHoldsOneBlockPerFileWhateverItsLines) {
    for (int count : {10, 10000}) {
        SCOPED_TRACE(count);
        const std::size_t size = writeCommandFile("fl_file/a_file_of_lines.txt", count);
        {
            allocCounter::Armed armed;
            control.handleMessage("load a_file_of_lines", 0);
            EXPECT_LE(allocCounter::allocations(), 4u);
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

// A folder gives an absurd length natively: nothing is read from it, nothing is reported, and
// memory is not asked for that length.
TEST_F(CommandFileMemory, AFolderNamedLikeACommandFileRunsNothing) {
    ASSERT_EQ(mkdir("fl_file/folder.txt", 0755), 0);
    EXPECT_EQ(run("load folder"), Lines{});
    EXPECT_EQ(run("version"), Lines({kVersion}));
}

// A pipe has no length: its block grows as its text arrives, and every line runs.
TEST_F(CommandFileMemory, APipeIsReadToItsEnd) {
    ASSERT_EQ(mkfifo("fl_file/pipe.txt", 0644), 0);
    std::thread writer([] { writeCommandFile("fl_file/pipe.txt", 2000); });
    EXPECT_EQ(run("load pipe"), Lines({kVersion}));
    writer.join();
}

}  // namespace
