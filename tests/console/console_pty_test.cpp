// The console driven as a person uses it: kestrane-sim on a pseudo-terminal, keys typed into
// it, the screen read back.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "mission/core/version.h"
#include "tests/support/large_saved_game.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/terminal_screen.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kPatience = std::chrono::seconds(10);
constexpr const char* kCtrlC = "\x03";
constexpr const char* kCtrlD = "\x04";
constexpr const char* kUp = "\x1b[A";
constexpr const char* kPrompt = "kestrane> ";

// The game folder, with fl_file/, also serves as the player's home (the history file).
using Folder = testing_support::ScratchFolder;

class Console {
public:
    explicit Console(const Folder& folder, const char* option1 = nullptr,
                     const char* option2 = nullptr) {
        winsize size = {};
        size.ws_row = 50;
        size.ws_col = 200;
        pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("HOME", folder.path().c_str(), 1);
            setenv("TERM", "xterm", 1);
            unsetenv("INPUTRC");
            // The options close the list: a null first option ends it early.
            execl(SIM_PROGRAM, SIM_PROGRAM, "--build", "sandbox_plymouth", "--dir",
                  folder.path().c_str(), option1, option2, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Console() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (terminal_ >= 0) close(terminal_);
    }

    bool started() const { return pid_ > 0; }

    void type(const std::string& keys) {
        ASSERT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads the screen until `text` shows after what earlier waits consumed; false when it does
    // not come in time. The screen up to and including the text is consumed.
    bool waitFor(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (true) {
            const std::size_t found = screen_.find(text);
            if (found != std::string::npos) {
                seen_ = screen_.substr(0, found + text.size());
                screen_.erase(0, found + text.size());
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline || !readSome()) return false;
        }
    }

    // What the last successful wait consumed.
    const std::string& seen() const { return seen_; }
    // Everything not yet consumed.
    const std::string& rest() const { return screen_; }

    // Ctrl-D (or other keys that end the console) at the next prompt; the exit status, or -1
    // when the program did not end in time. Keys are typed only at a prompt: between two lines
    // the terminal is not in readline's hands.
    int leave(const char* keys = kCtrlD) {
        if (!waitFor(kPrompt)) return -1;
        type(keys);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            readSome();
        }
        return -1;
    }

private:
    bool readSome() { return test_support::readTerminal(terminal_, screen_); }

    int terminal_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    std::string screen_;
    std::string seen_;
};

#define START_CONSOLE(console, folder)                         \
    Console console(folder);                                   \
    ASSERT_TRUE(console.started());                            \
    ASSERT_TRUE(console.waitFor("a new game is started"));     \
    ASSERT_TRUE(console.waitFor(kPrompt))

TEST(ConsoleOnTerminal, HelpListsEveryCommandAndExplainsOne) {
    Folder folder("kestrane_console_help");
    START_CONSOLE(console, folder);
    console.type(":help\r");
    ASSERT_TRUE(console.waitFor("chat commands")) << console.rest();
    ASSERT_TRUE(console.waitFor("evnt")) << console.rest();
    ASSERT_TRUE(console.waitFor(":show")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type(":help grp\r");
    ASSERT_TRUE(console.waitFor("grp N UNITS")) << console.rest();
    ASSERT_TRUE(console.waitFor("grp 0 lp3")) << console.rest();
    ASSERT_TRUE(console.waitFor(
        "-> Format error: Invalid parameter list (letters are case-sensitive)"))
        << console.rest();
    ASSERT_TRUE(console.waitFor("second type:  A=59  e=60")) << console.rest();
    EXPECT_EQ(console.leave(), 0);
}

TEST(ConsoleOnTerminal, TabCompletesCommandsDirectivesAndFileNames) {
    Folder folder("kestrane_console_tab");
    std::ofstream(folder.commandFolder() / "wave.txt") << "grp 1 AT2\n";
    START_CONSOLE(console, folder);
    // A chat command name: what Tab made of "gr" is a line that grp takes.
    console.type("gr\t0 LP3\r");
    ASSERT_TRUE(console.waitFor("# group 0 now holds 3 LP, 3 added")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    // A directive, then a :show target after it.
    console.type(":sh\tti\t\r");
    ASSERT_TRUE(console.waitFor("  time 0")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    // The only command file, named as load takes it: no folder, no .txt, no blank after it.
    console.type("load \t\r");
    ASSERT_TRUE(console.waitFor("# group 1 now holds 2 AT, 2 added")) << console.rest();
    EXPECT_EQ(console.seen().find("File not found"), std::string::npos) << console.seen();
    EXPECT_EQ(console.leave(), 0);
}

TEST(ConsoleOnTerminal, TabLeavesNoBlankAtTheEndOfACompleteLine) {
    Folder folder("kestrane_console_tab_end");
    START_CONSOLE(console, folder);
    console.type("stop ev\t\r");
    ASSERT_TRUE(console.waitFor("stop evnt")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    EXPECT_EQ(console.seen().find("blank"), std::string::npos) << console.seen();
    // A second Tab adds the blank that goes on to the next word.
    console.type(":hel\t\tgrp\r");
    ASSERT_TRUE(console.waitFor("grp N UNITS")) << console.rest();
    EXPECT_EQ(console.leave(), 0);
}

TEST(ConsoleOnTerminal, UpBringsBackALineOfTheLastRun) {
    Folder folder("kestrane_console_history");
    {
        START_CONSOLE(console, folder);
        console.type("grp 2 ST1\r");
        ASSERT_TRUE(console.waitFor("# group 2 now holds 1 ST, 1 added")) << console.rest();
        ASSERT_EQ(console.leave(), 0);
    }
    START_CONSOLE(console, folder);
    console.type(std::string(kUp) + "\r");
    ASSERT_TRUE(console.waitFor("# group 2 now holds 1 ST, 1 added")) << console.rest();
    EXPECT_EQ(console.leave(), 0);
}

TEST(ConsoleOnTerminal, CtrlCClearsTheHalfTypedLineAndTheGameGoesOn) {
    Folder folder("kestrane_console_interrupt");
    START_CONSOLE(console, folder);
    console.type("grp 0 LP3");
    ASSERT_TRUE(console.waitFor("grp 0 LP3")) << console.rest();
    console.type(kCtrlC);
    ASSERT_TRUE(console.waitFor("^C")) << console.rest();
    console.type("version\r");
    ASSERT_TRUE(console.waitFor("[message] v" KESTRANE_VERSION)) << console.rest();
    EXPECT_EQ(console.seen().find("error"), std::string::npos) << console.seen();
    ASSERT_TRUE(console.waitFor("# nothing changed")) << console.rest();
    EXPECT_EQ(console.leave(), 0);
}

TEST(ConsoleOnTerminal, CtrlCStopsARunningAdvanceAtTheNextTick) {
    Folder folder("kestrane_console_advance");
    START_CONSOLE(console, folder);
    // Some forty seconds of game time unless stopped.
    console.type(":advance 2000000000\r");
    // Once the scheduled disasters fire, the line runs.
    ASSERT_TRUE(console.waitFor(" => ")) << console.rest();
    console.type(kCtrlC);
    ASSERT_TRUE(console.waitFor("# Ctrl-C: :advance stopped at time ")) << console.rest();
    ASSERT_TRUE(console.waitFor(" of 2000000000 ticks")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    // The game goes on from where it stopped, and the next line is not interrupted.
    console.type(":advance 10\r");
    EXPECT_EQ(console.leave(), 0);
    EXPECT_EQ(console.seen().find("Ctrl-C"), std::string::npos) << console.seen();
}

// A saved game of a million units takes seconds to read: Ctrl-C stops it, and the game goes
// on as it was before the :load.
TEST(ConsoleOnTerminal, CtrlCStopsALoadAndKeepsTheGame) {
    Folder folder("kestrane_console_stop_load");
    testing_support::writeLargeSavedGame(folder.path() / "big.ksave", 1000000);
    START_CONSOLE(console, folder);
    console.type(":unit 1 20 20 0\r");
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type(":load big\r");
    ASSERT_TRUE(console.waitFor(":load big")) << console.rest();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    console.type(kCtrlC);
    ASSERT_TRUE(console.waitFor("# Ctrl-C: :load big stopped; the game is as it was"))
        << console.rest();
    console.type(":show units\r");
    ASSERT_TRUE(console.waitFor("(tile 20,20) owner 0")) << console.rest();
    EXPECT_EQ(console.leave(), 0);
}

TEST(ConsoleOnTerminal, ANewGameFolderGetsTheReadyCommandFiles) {
    Folder folder("kestrane_console_ready", Folder::Contents::nothing);
    START_CONSOLE(console, folder);
    console.type("load wave_drill\r");
    ASSERT_TRUE(console.waitFor("# ")) << console.rest();
    EXPECT_EQ(console.leave(), 0);
    EXPECT_EQ(console.seen().find("File not found"), std::string::npos) << console.seen();
    EXPECT_TRUE(fs::exists(folder.commandFolder() / "disaster_show.txt"));
}

TEST(ConsoleOnTerminal, ExplainsWhatARepeatedLineAdded) {
    Folder folder("kestrane_console_explain");
    START_CONSOLE(console, folder);
    console.type("grp 0 LP3\r");
    ASSERT_TRUE(console.waitFor("# group 0 now holds 3 LP, 3 added")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type("grp 0 LP3\r");
    ASSERT_TRUE(console.waitFor("# group 0 now holds 6 LP, 3 added")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type("grp 0 LP3 \r");
    ASSERT_TRUE(console.waitFor("Format error: Invalid parameter list")) << console.rest();
    ASSERT_TRUE(console.waitFor("# the line ends with a blank")) << console.rest();
    EXPECT_EQ(console.leave(), 0);
}

// The comment covers the whole game: strikes, units gone, refusals raised by a timer while time
// passed, and the saved game kept and brought back.
// :quit and the end of the input each end the console as the end of a script does: the --map
// picture is drawn. Typed as chat, quit gets the hint that names :quit.
TEST(ConsoleOnTerminal, QuitAndTheEndOfTheInputDrawTheMap) {
    for (const char* keys : {":quit\r", kCtrlD}) {
        SCOPED_TRACE(keys);
        Folder folder("kestrane_console_quit");
        const std::string picture = (folder.path() / "end.svg").string();
        Console console(folder, "--map", picture.c_str());
        ASSERT_TRUE(console.started());
        ASSERT_TRUE(console.waitFor(":quit or Ctrl-D ends.")) << console.rest();
        ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
        console.type("exit\r");
        ASSERT_TRUE(console.waitFor("# the chat cannot end the console: :quit ends it"))
            << console.rest();
        EXPECT_EQ(console.leave(keys), 0) << console.rest();
        EXPECT_TRUE(fs::is_regular_file(folder.path() / "end.svg"));
    }
}

TEST(ConsoleOnTerminal, ExplainsWhatALineDidToTheWorld) {
    Folder folder("kestrane_console_world");
    {
        std::ofstream fill(folder.commandFolder() / "fill.txt");
        for (int i = 0; i < 30; ++i) fill << "spwn 0\n";
    }
    START_CONSOLE(console, folder);
    console.type("meteor 10,20\r");
    ASSERT_TRUE(console.waitFor("# meteor struck 10,20\r\n")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type("loc 0 10,20\r");
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type("grp 0 LP1\r");
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type("load fill\r");
    ASSERT_TRUE(console.waitFor("# fight groups 30, 30 added; ")) << console.rest();
    ASSERT_TRUE(console.waitFor("30 units in 30 groups made")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type("time 0 100 1\r");
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type(":advance 150\r");
    ASSERT_TRUE(console.waitFor("# at time 100, by CommandSys_Time_Callback0")) << console.rest();
    ASSERT_TRUE(console.waitFor(": Logic error: Buffer overflow: all 30 fight-group slots are "
                                "taken, 30 of them hold vehicles: kill makes room"))
        << console.rest();
    ASSERT_TRUE(console.waitFor(":defend T")) << console.rest();
    ASSERT_TRUE(console.waitFor("time 0 to 150; 1 refusal, the first at time 100"))
        << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type("kill\r");
    ASSERT_TRUE(console.waitFor("# 1 unit of group ")) << console.rest();
    ASSERT_TRUE(console.waitFor(" gone")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type(":save g1\r");
    ASSERT_TRUE(console.waitFor("# game g1 saved at time 150, kept in g1.ksave in the game folder"))
        << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type(":load g1\r");
    ASSERT_TRUE(console.waitFor("# game g1 came back at time 150")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    // Nothing happened: only then does the comment say so.
    console.type("version\r");
    ASSERT_TRUE(console.waitFor("# nothing changed")) << console.rest();
    EXPECT_EQ(console.leave(), 0);
}

TEST(ConsoleOnTerminal, InitStartsAFreshGameAndRefusalsAndMistakesAreExplained) {
    Folder folder("kestrane_console_init");
    START_CONSOLE(console, folder);
    console.type("grp 0 LP3\r");
    ASSERT_TRUE(console.waitFor("# group 0 now holds 3 LP, 3 added")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type("stop storm\r");
    ASSERT_TRUE(console.waitFor("# storm schedule off")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type("version\r");
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type(":init\r");
    ASSERT_TRUE(console.waitFor("  :unload\r\n  :attach sandbox_plymouth\r\n  => InitProc()"))
        << console.rest();
    ASSERT_TRUE(console.waitFor("# a new game: the module is loaded afresh")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    // The new game starts with an empty message log.
    console.type(":show messages\r");
    ASSERT_TRUE(console.waitFor("(no messages)")) << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type(":show state\r");
    ASSERT_TRUE(console.waitFor("storm on")) << console.rest();
    EXPECT_EQ(console.seen().find("grp 0"), std::string::npos) << console.seen();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    console.type("save grp\r");
    ASSERT_TRUE(console.waitFor("[message] Internal error: Loss of module integrity\r\n"
                                "# no command file chosen yet: type file NAME first"))
        << console.rest();
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    // A line the game takes, but that is likely a mistake.
    console.type("loc 0 300,20\r");
    ASSERT_TRUE(console.waitFor("# warning off-map: position 300,20 is off the map"))
        << console.rest();
    EXPECT_EQ(console.leave(), 0);
}

TEST(ConsoleOnTerminal, OptionsLeaveTheGameAndTheExplanationsOut) {
    Folder folder("kestrane_console_options");
    Console console(folder, "--no-init", "--no-explain");
    ASSERT_TRUE(console.started());
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    EXPECT_EQ(console.seen().find("a new game"), std::string::npos) << console.seen();
    console.type("grp 0 LP3\r");
    ASSERT_TRUE(console.waitFor(kPrompt)) << console.rest();
    EXPECT_EQ(console.seen().find("# group"), std::string::npos) << console.seen();
    // No InitProc ran: the region holds no version mark.
    console.type(":show state\r");
    ASSERT_TRUE(console.waitFor("version: none yet")) << console.rest();
    EXPECT_EQ(console.leave(), 0);
}

}  // namespace
