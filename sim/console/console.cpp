/*
 * Runs the interactive console: each line from the console source goes to the runner until the
 * runner asks to quit or input ends. An exception from a line is printed to stderr and the loop
 * carries on. A new game runs :init with its trace captured, and only a note counting the hidden
 * lines is printed.
 */
#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "sim/console/console.h"
#include "sim/game/host_session.h"
#include "sim/platform/platform.h"
#include "sim/scenario/line_source.h"
#include "sim/scenario/scenario_runner.h"

namespace sim {

namespace {

void startGame(ScenarioRunner& runner, LineSource& source) {
    std::printf("%s\n",
                startGameFolded(runner, source, "--no-init to start without one").note.c_str());
}

void reportError(const std::exception& error) {
    // Pending stdout is flushed first so the error appears after the output that came before it.
    std::fflush(stdout);
    std::fprintf(stderr, "error: %s\n", error.what());
}

}  // namespace

FoldedStart startGameFolded(ScenarioRunner& runner, LineSource& source, const std::string& skip) {
    Trace& trace = hostSession().trace;
    TraceSink* const shown = trace.sink();
    StringSink hidden;
    // The trace goes to a string while :init runs; the old sink is put back on every path.
    trace.setSink(&hidden);
    try {
        runner.handle(":init", source);
    } catch (...) {
        // Put back before rethrowing, so the caller's later trace is not lost into the discarded
        // string.
        trace.setSink(shown);
        throw;
    }
    trace.setSink(shown);
    FoldedStart start;
    start.calls = hidden.text();
    // Each call in the trace ends with a line feed, so counting them gives the number of hidden
    // lines.
    const long lines = std::count(start.calls.begin(), start.calls.end(), '\n');
    start.note = "# a new game is started (:init, " + std::to_string(lines) +
                 " lines of calls not shown; " + skip + ")";
    return start;
}

void runConsole(ScenarioRunner& runner, bool startGame) {
    const std::unique_ptr<LineSource> source = makeConsoleSource();
    std::printf("A plain line is chat of player 0; a line starting with ':' is a directive.\n"
                ":help lists them all, %s:quit or %s ends.\n",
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
    while (!runner.quitAsked() && source->next(line, false)) {
        try {
            runner.handle(line, *source);
        } catch (const std::exception& error) {
            reportError(error);
        }
    }
    std::printf("\n");
}

}  // namespace sim
