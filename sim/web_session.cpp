// The simulator as the playground page drives it (the WebAssembly build for the browser): one
// deliverable linked in, the game folder that the page prepares as the current folder, and one
// line at a time from the page's console. Everything shown goes to standard output and errors
// to standard error, as kestrane-sim shows them running a script; the page prints both.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <exception>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "sim/console/check_mode.h"
#include "sim/console/console.h"
#include "sim/console/console_completion.h"
#include "sim/game/host_session.h"
#include "sim/game/mission_module.h"
#include "sim/game/module_loader.h"
#include "sim/platform/linked_module.h"
#include "sim/platform/platform.h"
#include "sim/scenario/command_folder.h"
#include "sim/scenario/line_limit.h"
#include "sim/scenario/line_source.h"
#include "sim/scenario/scenario_runner.h"

namespace {

struct Game {
    explicit Game(sim::HostSession& host)
        : module(sim::makeModuleLoader(), sim::moduleFileName(sim::linked::buildName), host),
          runner(host, module) {}
    sim::MissionModule module;
    sim::ScenarioRunner runner;
};

sim::FileSink out(stdout);
std::unique_ptr<Game> game;
std::string completions;
std::string state;
std::string map;
std::string timeline;
std::string findings;
std::string initCalls;
// The spare engine's games kept by kestraneSnapshot, by id; they outlive a new game (the page
// drops them when they no longer belong to the game it replays).
std::map<int, sim::GameSnapshot> snapshots;
int nextSnapshot = 1;
// The last line ended in a scenario error (an unknown directive, a :load refused, ...): the page
// keeps it out of its replays, as it changed nothing.
bool lineFailed = false;

void report(const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "error: %s\n", error.what());
}

// The module aborts after a refused saved game: the trace ends there, and so does the program.
void endOnAbort() {
    sim::hostSession().trace.abortLine();
    std::fflush(stdout);
    std::_Exit(3);
}

// The page's lines: none further for a `:file` block, and a long `:advance` run in slices of
// about 40 ms, so that the page draws, scrolls and takes its Stop button between them.
class PageLineSource : public sim::StreamLineSource {
public:
    explicit PageLineSource(bool stop) : sim::StreamLineSource(nothing_), stop_(stop) {}
    bool interrupted() const override { return stop_; }
    // The clock is read once every so many asks (each tick asks): a read costs the browser as
    // much as a quiet tick.
    bool sliceEnded() const override {
        return ++asked_ % kAsksBetweenClockReads == 0 && emscripten_get_now() > sliceEnd_;
    }

private:
    static constexpr double kSliceMilliseconds = 40;
    static constexpr unsigned kAsksBetweenClockReads = 256;
    mutable unsigned asked_ = 0;
    std::istringstream nothing_;
    bool stop_;
    double sliceEnd_ = emscripten_get_now() + kSliceMilliseconds;
};

// One line, or with `resuming` the next slice of the paused one (`stop`: the player stopped it);
// true when the line paused again at the end of its slice.
bool runLine(const std::string& line, bool resuming, bool stop) {
    PageLineSource source(stop);
    if (!resuming) lineFailed = false;
    try {
        if (resuming) {
            game->runner.resume(source);
        } else {
            game->runner.handle(line, source);
        }
    } catch (const std::exception& error) {
        lineFailed = true;
        report(error);
    }
    sim::hostSession().trace.flush();
    std::fflush(stdout);
    return game->runner.linePaused();
}

// A new game of the linked deliverable with its trace shown on `sink` (none: no trace); false
// when the module cannot be attached, which is reported.
bool startGame(unsigned seed, sim::TraceSink* sink) {
    game.reset();
    sim::HostSession& host = sim::hostSession();
    host.reset(seed);
    host.trace.setSink(sink);
    sim::installAbortHandler(&endOnAbort);
    if (const std::string reason = sim::makeCommandFolder(); !reason.empty()) {
        std::fprintf(stderr, "error: cannot make fl_file: %s\n", reason.c_str());
    }
    game = std::make_unique<Game>(host);
    try {
        game->runner.attach(sim::linked::buildName);
    } catch (const std::exception& error) {
        report(error);
        return false;
    }
    return true;
}

// What `draw` makes of the game, kept in `text` for the page to read; empty when no game is
// there or the drawing fails.
template <typename Draw>
const char* drawnOrEmpty(std::string& text, Draw draw) {
    text.clear();
    if (game == nullptr) return "";
    try {
        text = draw();
    } catch (const std::exception&) {
        text.clear();
    }
    return text.c_str();
}

}  // namespace

extern "C" {

// A new game of the linked deliverable: the module loaded afresh and, with `start` set, `:init`
// run, its calls folded into one comment line as the native console folds them (the page shows
// them on request: kestraneInitCalls); the "# ..." lines of what changed follow each line when
// `explain` is set. With `quiet` set the game has no trace at all (a replay in a spare engine):
// no line is built, nothing printed.
EMSCRIPTEN_KEEPALIVE void kestraneNewGame(unsigned seed, int explain, int start, int quiet) {
    const bool attached = startGame(seed, quiet != 0 ? nullptr : &out);
    game->runner.explain = explain != 0;
    initCalls.clear();
    if (attached && start != 0) {
        std::istringstream nothing;
        sim::StreamLineSource noFurtherLines(nothing);
        try {
            sim::FoldedStart folded =
                sim::startGameFolded(game->runner, noFurtherLines, "?init=0 starts without one");
            if (quiet == 0) std::printf("%s\n", folded.note.c_str());
            initCalls = std::move(folded.calls);
        } catch (const std::exception& error) {
            report(error);
        }
        sim::hostSession().trace.flush();
    }
    std::fflush(stdout);
}

// The game kept as it stands between two lines, to come back to with kestraneRestore: answers
// its id, or 0 (reported) when no game is there or a line is paused.
EMSCRIPTEN_KEEPALIVE int kestraneSnapshot() {
    if (game == nullptr) return 0;
    try {
        snapshots.emplace(nextSnapshot, game->runner.snapshot());
    } catch (const std::exception& error) {
        report(error);
        return 0;
    }
    return nextSnapshot++;
}

// The game put back as it was at snapshot `id`, as `:load` puts a saved game back but without a
// trace and without reading any file (the game folder is the page's to prepare). 1 when done;
// 0 for an unknown id or another deliverable's game, which leaves the game as it was.
EMSCRIPTEN_KEEPALIVE int kestraneRestore(int id) {
    const auto found = snapshots.find(id);
    if (game == nullptr || found == snapshots.end()) return 0;
    try {
        game->runner.restore(found->second);
    } catch (const std::exception& error) {
        report(error);
        return 0;
    }
    return 1;
}

// Snapshot `id` no longer kept (a changed record made it wrong); 0 drops them all.
EMSCRIPTEN_KEEPALIVE void kestraneDropSnapshots(int id) {
    if (id == 0) {
        snapshots.clear();
    } else {
        snapshots.erase(id);
    }
}

// The trace lines of the last new game's `:init`, which its comment line stands for.
EMSCRIPTEN_KEEPALIVE const char* kestraneInitCalls() {
    return initCalls.c_str();
}

// The check of a command file (or of a scenario, FILE.kscn) as `kestrane-sim --check` makes it,
// on a new game of its own and without a trace. Answers the exit status on the first line, then
// each finding as "KIND\tLINE\tFILE:LINE: TYPED: TEXT" (KIND refused, hint, warning or
// wrong-scenario; the last part as check mode prints it). The status is 0 when nothing was
// refused, 1 when a line was (with `strict` a warning too) or the file cannot be read. With
// `advance` above 0 it looks ahead that many ticks, as --advance does, under the defence
// assumption of `defend` (0: none), as --defend. The page runs it in an engine of its own, so
// that the game being played stays as it is.
EMSCRIPTEN_KEEPALIVE const char* kestraneCheck(const char* fileName, int strict, int advance,
                                               int defend) {
    static constexpr const char* kKinds[] = {"refused", "hint", "warning", "wrong-scenario"};
    findings.clear();
    int status = 1;
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "error: cannot read %s\n", fileName);
    } else if (startGame(1, nullptr)) {
        sim::hostSession().defendAfter = defend > 0 ? defend : 0;
        // A finding of a loaded file's line is printed below the `load` lines that led there:
        // each of its lines is marked at the checked file's `load` line.
        auto keep = [&](const sim::CheckFinding& finding) {
            for (const std::string& line : sim::findingLines(fileName, finding)) {
                findings += std::string(kKinds[static_cast<int>(finding.kind)]) + "\t" +
                            std::to_string(finding.line) + "\t" + line + "\n";
            }
        };
        try {
            status = sim::runCheck(game->runner, file, fileName,
                                   {strict != 0, advance > 0 ? advance : 0}, keep);
        } catch (const std::exception& error) {
            report(error);
        }
    }
    std::fflush(stdout);
    findings.insert(0, std::to_string(status) + "\n");
    return findings.c_str();
}

// The longest line the engine runs. The page hands a longer one over cut to one character
// beyond it (the call copies the text onto the engine's stack, which a pasted line of millions
// of characters overran), and the engine refuses it as too long, as natively.
EMSCRIPTEN_KEEPALIVE int kestraneLongestLine() {
    return static_cast<int>(sim::kLongestLine);
}

// One line typed at the page's console; 1 when it paused at the end of a slice, for
// kestraneResume. A paused line not resumed is stopped before the next one runs.
EMSCRIPTEN_KEEPALIVE int kestraneLine(const char* line) {
    if (game == nullptr) return 0;
    while (game->runner.linePaused()) runLine("", true, true);
    return runLine(line, false, false) ? 1 : 0;
}

// The next slice of the paused line, or with `stop` its end as Ctrl-C ends it (the game kept
// as far as it got); 1 when it paused again.
EMSCRIPTEN_KEEPALIVE int kestraneResume(int stop) {
    if (game == nullptr) return 0;
    return runLine("", true, stop != 0) ? 1 : 0;
}

// 1 when the last line ended in an error that the page printed (a scenario error), which
// changed nothing of the game.
EMSCRIPTEN_KEEPALIVE int kestraneLineFailed() {
    return lineFailed ? 1 : 0;
}

// What Tab offers for `word` after `before`, one completion a line; a single one ends with the
// blank Tab adds after it, where the native console adds one.
EMSCRIPTEN_KEEPALIVE const char* kestraneCompletions(const char* before, const char* word) {
    completions.clear();
    const std::vector<std::string> found = sim::consoleCompletions(before, word);
    for (const std::string& completion : found) {
        const bool blank =
            found.size() == 1 && sim::blankAfterCompletion(before, word, completion);
        completions += completion + (blank ? " " : "") + "\n";
    }
    return completions.c_str();
}

// The console state decoded as `:show state` shows it, for the page's panel beside the trace
// (not shown in the trace); empty while no module is loaded.
EMSCRIPTEN_KEEPALIVE const char* kestraneState() {
    state.clear();
    if (game == nullptr || !game->module.loaded()) return "";
    sim::Trace& trace = sim::hostSession().trace;
    sim::TraceSink* const shown = trace.sink();
    const bool echo = std::exchange(trace.echoLines, false);
    sim::StringSink aside;
    trace.setSink(&aside);
    std::istringstream nothing;
    sim::StreamLineSource noFurtherLines(nothing);
    try {
        game->runner.handle(":show state", noFurtherLines);
        state = aside.text();
    } catch (const std::exception&) {
    }
    trace.setSink(shown);
    trace.echoLines = echo;
    return state.c_str();
}

// The map as `:show map` draws it, as SVG text for the page's panel, redrawn after every line;
// empty when it cannot be drawn.
EMSCRIPTEN_KEEPALIVE const char* kestraneMap() {
    return drawnOrEmpty(map, [] { return game->runner.mapSvg(); });
}

// A short text that changes whenever the map that kestraneMap draws may have changed (a digest
// of everything it draws, without drawing): the page redraws its map only when this differs.
// Empty when no game is there.
EMSCRIPTEN_KEEPALIVE const char* kestraneMapStamp() {
    static std::string stamp;
    return drawnOrEmpty(stamp, [] { return game->runner.mapStamp(); });
}

// The game time now, for the page's time slider (0 before a game).
EMSCRIPTEN_KEEPALIVE double kestraneTime() {
    return static_cast<double>(sim::hostSession().world.time);
}

// The timeline chart of the game so far, as `:show timeline FILE.svg` draws it, for the panel
// under the map; empty when no game is there.
EMSCRIPTEN_KEEPALIVE const char* kestraneTimeline() {
    timeline.clear();
    if (game != nullptr) timeline = game->runner.timelineSvg();
    return timeline.c_str();
}

}  // extern "C"
