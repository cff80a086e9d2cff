// The native console's line reader: GNU readline driven through its callback interface, so
// that Ctrl-C can clear the half-typed line, or stop a running line, and the program goes on.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <readline/history.h>
#include <readline/readline.h>

#include "sim/console/console.h"
#include "sim/console/console_completion.h"
#include "sim/platform/platform.h"
#include "sim/scenario/line_source.h"

namespace sim {

namespace {

constexpr int kHistoryLines = 1000;

volatile std::sig_atomic_t interruptRequested = 0;

void onInterrupt(int) {
    interruptRequested = 1;
}

// History is kept in the home folder, so that it follows the player from one game folder to
// the next.
std::string historyPath() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return "";
    return std::string(home) + "/.kestrane-sim_history";
}

// Readline's callbacks take no context; one reader runs at a time.
std::optional<std::string> typedLine;
bool inputEnded = false;

void onLine(char* typed) {
    // Removed here, readline shows no new prompt before the line's own output.
    rl_callback_handler_remove();
    if (typed == nullptr) {
        inputEnded = true;
        return;
    }
    typedLine = typed;
    std::free(typed);
}

std::vector<std::string> completionMatches;

char* nextMatch(const char*, int state) {
    static std::size_t index;
    if (state == 0) index = 0;
    if (index >= completionMatches.size()) return nullptr;
    return strdup(completionMatches[index++].c_str());
}

char** complete(const char* word, int start, int) {
    rl_attempted_completion_over = 1;  // never fall back to the current folder's file names
    const std::string before(rl_line_buffer, static_cast<std::size_t>(start));
    completionMatches = consoleCompletions(before, word);
    const bool blank = completionMatches.size() == 1 &&
                       blankAfterCompletion(before, word, completionMatches.front());
    rl_completion_append_character = blank ? ' ' : '\0';
    return rl_completion_matches(word, nextMatch);
}

// Ctrl-C: the half-typed line goes, a fresh prompt comes.
void clearLine() {
    rl_callback_sigcleanup();
    rl_replace_line("", 0);
    std::fputs("^C\n", rl_outstream != nullptr ? rl_outstream : stdout);
    rl_on_new_line();
    rl_redisplay();
}

class ReadlineSource : public LineSource {
public:
    ReadlineSource() : history_(historyPath()) {
        rl_readline_name = "kestrane-sim";
        rl_attempted_completion_function = complete;
        rl_completer_word_break_characters = const_cast<char*>(" \t");
        rl_catch_signals = 0;
        struct sigaction action = {};
        action.sa_handler = onInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previousInterrupt_);
        // While a line is read, Ctrl-C is held back except while waiting for a key: taken at
        // any other moment it would wait unseen until the next key.
        sigprocmask(SIG_BLOCK, nullptr, &previousMask_);
        waitingMask_ = previousMask_;
        sigdelset(&waitingMask_, SIGINT);
        if (!history_.empty() && read_history(history_.c_str()) != 0) {
            write_history(history_.c_str());  // appending needs the file to exist
        }
    }

    ~ReadlineSource() override {
        if (!history_.empty()) history_truncate_file(history_.c_str(), kHistoryLines);
        sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
        sigaction(SIGINT, &previousInterrupt_, nullptr);
    }

    bool next(std::string& line, bool continuation) override {
        holdInterrupts();
        typedLine.reset();
        inputEnded = false;
        dropPendingInterrupt();
        rl_callback_handler_install(continuation ? "...> " : "kestrane> ", onLine);
        while (!typedLine && !inputEnded) {
            pollfd input = {STDIN_FILENO, POLLIN, 0};
            const int ready = ppoll(&input, 1, nullptr, &waitingMask_);
            if (interruptRequested != 0) {
                interruptRequested = 0;
                clearLine();
            } else if (ready > 0) {
                rl_callback_read_char();
            } else if (ready < 0 && errno != EINTR) {
                inputEnded = true;
            }
        }
        rl_callback_handler_remove();
        if (!typedLine) return false;
        line = *typedLine;
        ++number_;
        if (!line.empty()) remember(line);
        // While the line runs, Ctrl-C asks it to stop (a long :advance looks at each tick).
        sigprocmask(SIG_SETMASK, &waitingMask_, nullptr);
        return true;
    }

    int lineNumber() const override { return number_; }
    bool interrupted() const override { return interruptRequested != 0; }
    const char* keys() const override { return "Tab completes, Ctrl-C stops a running :advance, "; }

private:
    static void holdInterrupts() {
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        sigprocmask(SIG_BLOCK, &interrupt, nullptr);
    }

    // A Ctrl-C pressed while a command ran is not meant for the new line.
    static void dropPendingInterrupt() {
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        const timespec now = {0, 0};
        while (sigtimedwait(&interrupt, nullptr, &now) == SIGINT) {
        }
        interruptRequested = 0;
    }

    // Every line is written out at once: a game that ends abruptly keeps its history too.
    void remember(const std::string& line) {
        add_history(line.c_str());
        if (!history_.empty()) append_history(1, history_.c_str());
    }

    std::string history_;
    struct sigaction previousInterrupt_ = {};
    sigset_t previousMask_;
    sigset_t waitingMask_;
    int number_ = 0;
};

}  // namespace

std::unique_ptr<LineSource> makeConsoleSource() {
    return std::make_unique<ReadlineSource>();
}

}  // namespace sim
