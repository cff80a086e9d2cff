// kestrane.exe's console driven as a person uses it: under Wine (through tools/wine) on a
// pseudo-terminal, whose keys Wine's console host turns into console input, so that the keys
// reach ReadConsole and the console control handler as on Windows.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/large_saved_game.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/terminal_screen.h"

namespace {

namespace fs = std::filesystem;

// kestrane.exe takes 10 to 15 s to its first prompt under qemu on a busy machine.
constexpr auto kStartPatience = std::chrono::seconds(90);
constexpr auto kPatience = std::chrono::seconds(30);
constexpr const char* kCtrlC = "\x03";
constexpr const char* kUp = "\x1b[A";
constexpr const char* kPrompt = "kestrane> ";

// Wine's console host draws on the terminal with escape sequences: a cursor moved right over
// blank cells is read as those blanks, every other sequence is left out.
std::string screenText(const std::string& drawn) {
    static const std::regex forward("\x1b\\[([0-9]*)C");
    static const std::regex other("\x1b\\[[0-9;?]*[A-Za-z]");
    std::string text;
    auto rest = drawn.cbegin();
    for (std::sregex_iterator it(drawn.begin(), drawn.end(), forward), end; it != end; ++it) {
        text.append(rest, (*it)[0].first);
        const std::string count = (*it)[1].str();
        text.append(count.empty() ? 1 : std::stoul(count), ' ');
        rest = (*it)[0].second;
    }
    text.append(rest, drawn.cend());
    return std::regex_replace(text, other, "");
}

class WineConsole {
public:
    // kestrane.exe at the console of a game folder, or with `arguments` alone (as Explorer starts
    // it, or with a file dropped onto it).
    explicit WineConsole(const fs::path& folder)
        : WineConsole(KESTRANE_EXE, {"--build", "sandbox_plymouth", "--dir", folder.string()}) {}
    WineConsole(const std::string& program, const std::vector<std::string>& arguments,
                const std::vector<std::string>& more = {}) {
        winsize size = {};
        size.ws_row = 50;
        size.ws_col = 200;
        pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            setenv("TERM", "xterm", 1);
            setenv("WINEPREFIX", WINE_PREFIX, 1);
            setenv("WINEDEBUG", "-all", 1);
            std::vector<const char*> words{WINE, program.c_str()};
            for (const auto* list : {&arguments, &more}) {
                for (const std::string& word : *list) words.push_back(word.c_str());
            }
            words.push_back(nullptr);
            execv(WINE, const_cast<char* const*>(words.data()));
            _exit(127);
        }
    }
    ~WineConsole() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (terminal_ >= 0) close(terminal_);
    }

    // The program's exit status once it has ended within the patience, or -1.
    int exitStatus(std::chrono::seconds patience = kPatience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            readSome();
        }
        return -1;
    }

    bool started() { return pid_ > 0 && waitForPrompt(kStartPatience); }

    // The prompt, and a moment for the read behind it to start: Wine's console host leaves an
    // Enter typed ahead of the read unhandled until a later key comes.
    bool waitForPrompt(std::chrono::seconds patience = kPatience) {
        if (!waitFor(kPrompt, patience)) return false;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        return true;
    }

    void type(const std::string& keys) {
        ASSERT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Reads the screen until `text` shows after what earlier waits consumed, and consumes it.
    bool waitFor(const std::string& text, std::chrono::seconds patience = kPatience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (true) {
            const std::string screen = screenText(drawn_);
            const std::size_t found = screen.find(text, consumed_);
            if (found != std::string::npos) {
                seen_ = screen.substr(consumed_, found + text.size() - consumed_);
                consumed_ = found + text.size();
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline || !readSome()) return false;
        }
    }

    // What the last successful wait consumed, and what is still unread.
    const std::string& seen() const { return seen_; }
    std::string rest() const { return screenText(drawn_).substr(consumed_); }

private:
    bool readSome() { return test_support::readTerminal(terminal_, drawn_); }

    int terminal_ = -1;
    pid_t pid_ = -1;
    std::string drawn_;
    std::size_t consumed_ = 0;
    std::string seen_;
};

class WineConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string check = std::string(WINE) + " --check >/dev/null 2>&1";
        if (std::system(check.c_str()) != 0) GTEST_SKIP() << "Wine cannot run here (tools/wine --check)";
    }

    testing_support::ScratchFolder folder_{"kestrane_wine_console"};
};

// One console through the keys of a line: the start-up text names them, Tab completes, Up
// recalls the line before, and Ctrl-C drops a half-typed line and the console goes on. (Wine's
// console host drops Ctrl-Z typed on a terminal, so the end of the input is not tried here.)
TEST_F(WineConsoleTest, TheStartUpTextNamesTheKeysAndEachWorks) {
    WineConsole console(folder_.path());
    ASSERT_TRUE(console.started()) << console.rest();
    EXPECT_NE(console.seen().find("Tab completes, Up and Down recall earlier lines, Ctrl-C clears "
                                  "the line or stops :advance, :quit or Ctrl-Z and Enter ends."),
              std::string::npos)
        << console.seen();

    console.type(":sh\t");
    ASSERT_TRUE(console.waitFor(":show ")) << console.rest();
    console.type("ti\t\r");
    ASSERT_TRUE(console.waitFor("time 0")) << console.rest();
    ASSERT_TRUE(console.waitForPrompt());

    console.type(kUp);
    ASSERT_TRUE(console.waitFor(":show time")) << console.rest();
    console.type("\r");
    ASSERT_TRUE(console.waitFor("time 0")) << console.rest();
    ASSERT_TRUE(console.waitForPrompt());

    console.type(":advance 5");
    ASSERT_TRUE(console.waitFor(":advance 5")) << console.rest();
    console.type(kCtrlC);
    ASSERT_TRUE(console.waitFor("^C")) << console.rest();
    ASSERT_TRUE(console.waitForPrompt()) << console.rest();
    console.type(":show time\r");
    ASSERT_TRUE(console.waitFor("time ")) << console.rest();
    ASSERT_TRUE(console.waitForPrompt());
    EXPECT_EQ(console.seen().rfind("0\r", 0), 0u) << "the half-typed :advance ran: " << console.seen();

    // Tab on a line that may end there leaves no blank, which would change what the game does.
    console.type("stop ev\t\r");
    ASSERT_TRUE(console.waitFor("stop evnt")) << console.rest();
    ASSERT_TRUE(console.waitForPrompt()) << console.rest();
    EXPECT_EQ(console.seen().find("blank"), std::string::npos) << console.seen();

}

// Ctrl-C while a long :advance runs stops it between two ticks; the game stays where it stopped.
TEST_F(WineConsoleTest, CtrlCStopsARunningAdvance) {
    WineConsole console(folder_.path());
    ASSERT_TRUE(console.started()) << console.rest();
    console.type(":advance 2000000000\r");
    ASSERT_TRUE(console.waitFor(":advance 2000000000")) << console.rest();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    console.type(kCtrlC);
    ASSERT_TRUE(console.waitFor("# Ctrl-C: :advance stopped at time ")) << console.rest();
    ASSERT_TRUE(console.waitForPrompt()) << console.rest();
    static const std::regex stopped("([0-9]+), after [0-9]+ of 2000000000 ticks");
    const std::string report = console.seen();
    std::smatch found;
    ASSERT_TRUE(std::regex_search(report, found, stopped)) << report;
    console.type(":show time\r");
    ASSERT_TRUE(console.waitFor("time " + found[1].str() + "\r")) << console.rest();
}

// Ctrl-C while a :load of a large saved game runs stops it; the game goes on as it was.
TEST_F(WineConsoleTest, CtrlCStopsALoadAndKeepsTheGame) {
    testing_support::writeLargeSavedGame(folder_.path() / "big.ksave", 1000000);
    WineConsole console(folder_.path());
    ASSERT_TRUE(console.started()) << console.rest();
    console.type(":unit 1 20 20 0\r");
    ASSERT_TRUE(console.waitForPrompt()) << console.rest();
    console.type(":load big\r");
    ASSERT_TRUE(console.waitFor(":load big")) << console.rest();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    console.type(kCtrlC);
    ASSERT_TRUE(console.waitFor("# Ctrl-C: :load big stopped; the game is as it was"))
        << console.rest();
    console.type(":show units\r");
    ASSERT_TRUE(console.waitFor("(tile 20,20) owner 0")) << console.rest();
}

// :quit leaves the console as the end of the input does: the --map picture is drawn. Typed as
// chat, quit gets the hint that names :quit.
TEST_F(WineConsoleTest, QuitEndsTheConsoleAndDrawsTheMap) {
    WineConsole console(KESTRANE_EXE, {"--build", "sandbox_plymouth", "--dir",
                                       folder_.path().string(), "--map",
                                       (folder_.path() / "end.svg").string()});
    ASSERT_TRUE(console.started()) << console.rest();
    console.type("quit\r");
    ASSERT_TRUE(console.waitFor("# the chat cannot end the console: :quit ends it")) << console.rest();
    ASSERT_TRUE(console.waitForPrompt()) << console.rest();
    console.type(":quit\r");
    EXPECT_EQ(console.exitStatus(), 0) << console.rest();
    EXPECT_TRUE(fs::is_regular_file(folder_.path() / "end.svg"));
}

// A command file dropped onto kestrane.exe comes as its one argument: it is checked, and the
// window it has to itself waits for Enter before it closes.
TEST_F(WineConsoleTest, ADroppedFileIsCheckedAndTheWindowWaits) {
    const fs::path dropped = folder_.path() / "my waves.txt";
    std::ofstream(dropped) << "grp 0 ZZ1\n";
    WineConsole console(KESTRANE_EXE, {dropped.string()});
    ASSERT_TRUE(console.waitFor("my waves.txt:1: grp 0 ZZ1: ", kStartPatience)) << console.rest();
    ASSERT_TRUE(console.waitFor("Press Enter to close this window.")) << console.rest();
    EXPECT_EQ(console.exitStatus(std::chrono::seconds(2)), -1) << "the window closed at once";
    console.type("\r");
    EXPECT_EQ(console.exitStatus(), 1) << console.rest();
}

// kestrane.exe taken out of the ZIP alone says where the builds are, and its window waits.
TEST_F(WineConsoleTest, AProgramWithoutItsBuildsSaysWhereTheyAre) {
    const fs::path alone = folder_.path() / "kestrane.exe";
    fs::copy_file(KESTRANE_EXE, alone);
    WineConsole console(alone.string(), {});
    ASSERT_TRUE(console.waitFor("unpack the whole ZIP into a folder of its own", kStartPatience))
        << console.rest();
    ASSERT_TRUE(console.waitFor("Press Enter to close this window.")) << console.rest();
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the read behind it starts
    console.type("\r");
    EXPECT_EQ(console.exitStatus(), 1) << console.rest();
}

// Names beyond ASCII, from a folder named Zoë 日本: a chat line's name is the game's code-page
// bytes (Windows-1252 café), a directive's is UTF-8 (Zoë.svg); each is written under its own name
// and shown, and --check runs a Windows-1252 command file to its end.
TEST_F(WineConsoleTest, NamesBeyondAsciiAreWrittenAndShown) {
    const fs::path game = folder_.path() / u8"Zo\u00eb \u65e5\u672c";
    fs::create_directories(game);
    std::ofstream(game / "ansi.txt", std::ios::binary) << "grp 0 LP1\r\nfile caf\xE9\r\nsave grp\r\n";
    std::ofstream(game / "names.kscn", std::ios::binary)
        << ":init\n:show map Zo\xC3\xAB.svg\ngrp 0 LP1\nfile caf\xE9\nsave grp\n:show file caf\xC3\xA9\n";
    const std::string run = "cd '" + game.string() + "' && WINEPREFIX='" WINE_PREFIX
                            "' WINEDEBUG=-all '" WINE "' '" KESTRANE_EXE "' ";
    ASSERT_EQ(std::system((run + "--check ansi.txt >check.out 2>&1").c_str()), 0);
    EXPECT_TRUE(fs::is_regular_file(game / u8"fl_file/caf\u00e9.txt"));
    fs::remove(game / u8"fl_file/caf\u00e9.txt");
    ASSERT_EQ(std::system((run + "--script names.kscn >names.out 2>&1").c_str()), 0);
    EXPECT_TRUE(fs::is_regular_file(game / u8"Zo\u00eb.svg"));
    std::ifstream shown(game / "names.out", std::ios::binary);
    const std::string out((std::istreambuf_iterator<char>(shown)), std::istreambuf_iterator<char>());
    EXPECT_NE(out.find(":show file caf\xC3\xA9\n  | reset grp 0\\r\n  | grp 0 LP1\\r\n"),
              std::string::npos)
        << out;
}

}  // namespace
