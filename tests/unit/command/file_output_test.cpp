// The command output stream during a save: attached to the selected file only while the module
// writes, detached again however the save ends, and a failed write reported when it closes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "command/control.h"
#include "command/control_modules.h"
#include "command/file_module.h"
#include "tests/unit/command/in_game_folder.h"

namespace {

using Lines = std::vector<std::string>;

// Writes one line into the save, then fails.
class FailingSaver : public Module {
public:
    const char* name() override { return "boom"; }
    void interact(int, int) override {
        commandOutput() << "noop written\n";
        throw std::runtime_error("failed while saving");
    }
    void execute(const char*, BasicSControl&) override {}
};

class SaveOutput : public InGameFolder {
protected:
    void SetUp() override {
        InGameFolder::SetUp();
        control.registerModule(new qvn::File);
        control.registerModule(new qvn::Version);
        control.registerModule(new FailingSaver);
    }

    static std::string contents(const char* path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    static void expectDetached() {
        EXPECT_EQ(commandOutput().rdbuf(), nullptr);
        EXPECT_TRUE(commandOutput().bad());
    }

    char lastLine[60] = {};
    BasicSControl control{lastLine, lastLine + sizeof(lastLine)};
    qvn::Save save;
};

TEST_F(SaveOutput, AModuleThatFailsStillLeavesTheFileClosedAndTheStreamDetached) {
    control.dispatch("file thrown");
    EXPECT_THROW(save.execute("boom", control), std::runtime_error);
    expectDetached();
    EXPECT_EQ(contents("fl_file/thrown.txt"), "noop written\n");
    EXPECT_TRUE(takeHostMessages().empty());
}

// Writes fail past `bytes` for as long as it lives: the file size limit of the process, with the
// signal that it would send ignored, so that a write past it fails with EFBIG as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previous);
    }

private:
    rlimit saved{};
    void (*previous)(int) = SIG_DFL;
};

// The module written by the saves below: lines of exactly 100 bytes, so that a limit falls
// inside a line.
class LongLines : public Module {
public:
    const char* name() override { return "long"; }
    void interact(int, int index) override {
        const int lines = index < 0 ? 10 : 1;
        for (int i = 0; i < lines; ++i) commandOutput() << "noop " << std::string(94, 'a' + i) << '\n';
    }
    void execute(const char*, BasicSControl&) override {}
};

TEST_F(SaveOutput, AFailedWriteIsReportedAndLeavesNothingOfTheSave) {
    control.registerModule(new LongLines);
    control.dispatch("file limited");
    save.execute("long 0", control);
    const std::string before = contents("fl_file/limited.txt");
    ASSERT_EQ(before.size(), 100u);
    {
        // Room for 250 bytes: the save of 1,000 bytes writes 150 and then fails, half-way
        // through its second line.
        FileSizeLimit limit(250);
        save.execute("long", control);
        EXPECT_EQ(takeHostMessages(), Lines({"Filesystem error: Unknown error|158"}));
        expectDetached();
        EXPECT_EQ(contents("fl_file/limited.txt"), before);
        // The flush of save version fails at once: one report, nothing written.
        FileSizeLimit full(100);
        save.execute("version", control);
        EXPECT_EQ(takeHostMessages(), Lines({"Filesystem error: Unknown error|158"}));
        EXPECT_EQ(contents("fl_file/limited.txt"), before);
    }
    // With room again the next save starts on a line of its own: no torn line is continued.
    save.execute("version", control);
    EXPECT_TRUE(takeHostMessages().empty());
    EXPECT_EQ(contents("fl_file/limited.txt"), before + kVersionLine + "\n");
}

TEST_F(SaveOutput, AFailureOfTheLastWriteAtTheCloseIsReported) {
    control.registerModule(new LongLines);
    control.dispatch("file last_write");
    {
        // The buffer of 512 bytes holds the last 100-byte line until the close writes it out.
        FileSizeLimit limit(950);
        save.execute("long", control);
        EXPECT_EQ(takeHostMessages(), Lines({"Filesystem error: Unknown error|158"}));
    }
    EXPECT_EQ(contents("fl_file/last_write.txt"), "");
}

// A link to /dev/full leads out of the command folder: the file cannot be opened for the save.
TEST_F(SaveOutput, ALinkOutOfTheCommandFolderIsNotWritten) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    ASSERT_EQ(symlink("/dev/full", "fl_file/full.txt"), 0);
    control.dispatch("file full");
    save.execute("version", control);
    EXPECT_EQ(takeHostMessages(), Lines({"Internal error: Loss of module integrity|158"}));
    expectDetached();

    // The next save into a sound file goes through.
    control.dispatch("file sound");
    save.execute("version", control);
    EXPECT_TRUE(takeHostMessages().empty());
    EXPECT_EQ(contents("fl_file/sound.txt"), kVersionLine + "\n");
}

}  // namespace
