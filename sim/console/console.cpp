#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

#include "sim/console/console.h"
#include "sim/game/host_session.h"
#include "sim/platform/platform.h"
#include "sim/scenario/line_source.h"
#include "sim/scenario/scenario_runner.h"

namespace sim {

namespace {

// Counts the trace lines of the console's own `:init` instead of showing them.
class CountingSink : public TraceSink {
public:
    void write(std::string_view text) override {
        lines += std::count(text.begin(), text.end(), '\n');
    }
    long lines = 0;
};

// A new game, as `:init` would start it, with a one-line note in place of its many calls.
void startGame(ScenarioRunner& runner, LineSource& source) {
    Trace& trace = hostSession().trace;
    TraceSink* const shown = trace.sink();
    CountingSink hidden;
    trace.setSink(&hidden);
    try {
        runner.handle(":init", source);
    } catch (...) {
        trace.setSink(shown);
        throw;
    }
    trace.setSink(shown);
    std::printf("# a new game is started (:init, %ld lines of calls not shown; --no-init to start "
                "without one)\n",
                hidden.lines);
}

void reportError(const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "error: %s\n", error.what());
}

}  // namespace

void runConsole(ScenarioRunner& runner, bool startGame) {
    const std::unique_ptr<LineSource> source = makeConsoleSource();
    std::printf("A plain line is chat of player 0; a line starting with ':' is a directive.\n"
                ":help lists them all, %s%s ends.\n",
                source->keys(), endOfInputKey());
    std::fflush(stdout);
    if (startGame) {
        try {
            sim::startGame(runner, *source);
        } catch (const std::exception& error) {
            reportError(error);
        }
    }
    std::string line;
    while (source->next(line, false)) {
        try {
            runner.handle(line, *source);
        } catch (const std::exception& error) {
            reportError(error);
        }
    }
    std::printf("\n");
}

}  // namespace sim
