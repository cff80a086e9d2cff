#include "sim/console/look_ahead.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mission/core/save_region.h"
#include "sim/game/host_session.h"
#include "sim/game/timeline.h"
#include "sim/scenario/command_hints.h"
#include "sim/scenario/scenario_runner.h"
#include "sim/text/region_bytes.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

using Kind = CheckFinding::Kind;

bool entryArmed(const unsigned char* region, int entry) {
    return testBit(partAt(region, saved::kTimeArmed), static_cast<unsigned>(entry));
}

bool anyLocationSet(const unsigned char* region) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (locationWeight(region, slot) != 0) return true;
    }
    return false;
}

// What each armed time entry will spawn when it fires, as the file left the console state.
bool warnOfTimedSpawns(const std::vector<unsigned char>& region, const TimerLines& timers,
                       const std::function<void(const CheckFinding&)>& found) {
    if (region.size() != kSaveRegionSize) return false;
    bool warned = false;
    for (int entry = 0; entry < kSlots; ++entry) {
        const TimerLines::Line line = timers.timeEntry(entry);
        if (!entryArmed(region.data(), entry) || line.number == 0) continue;
        const std::string name = std::to_string(entry);
        if (definitionEmpty(region.data(), entry)) {
            found({Kind::warning, line.number, "warning empty-definition",
                   "time entry " + name + " spawns group definition " + name +
                       ", which is empty: each of its waves is an empty group",
                   line.path});
            warned = true;
        }
        if (!anyLocationSet(region.data())) {
            found({Kind::warning, line.number, "warning unset-location",
                   "no spawn location is set: time entry " + name +
                       " will be refused when it fires (loc 0 X,Y sets one)",
                   line.path});
            warned = true;
        }
    }
    return warned;
}

// A timer's same report is handed over this many times; the rest of them are counted.
constexpr long long kShownRepeats = 10;

// The look-ahead's `:advance` pauses after this many ticks, so that what the timers drew is
// taken and let go of slice by slice.
constexpr long long kSliceTicks = 100000;

// The check's lines, with a slice ended every kSliceTicks ticks of an `:advance`.
class TickSlices : public LineSource {
public:
    explicit TickSlices(LineSource& lines) : lines_(lines) {}
    bool next(std::string& line, bool continuation) override {
        return lines_.next(line, continuation);
    }
    int lineNumber() const override { return lines_.lineNumber(); }
    bool interrupted() const override { return lines_.interrupted(); }
    // Asked once before each tick, and once more for the tick a pause put off.
    bool sliceEnded() const override { return ++asked_ % (kSliceTicks + 1) == 0; }

private:
    LineSource& lines_;
    mutable long long asked_ = 0;
};

// The error reports the timers drew, each handed over at the line behind its timer with its
// hint once for that line, the same report of the same timer only its first few times.
class TimerReports {
public:
    TimerReports(const TimerLines& timers, int lastLine,
                 const std::function<void(const CheckFinding&)>& found)
        : timers_(timers), lastLine_(lastLine), found_(found) {}

    bool any() const { return !repeats_.empty(); }

    void take(const LoggedMessage& message) {
        if (!isErrorReport(message.text)) return;
        const auto [at, first] =
            index_.try_emplace({timerRow(message.source), message.text}, repeats_.size());
        if (first) repeats_.push_back({lineBehind(message.source), message.text});
        Repeats& repeats = repeats_[at->second];
        repeats.last = message.time;
        if (++repeats.count > kShownRepeats) return;
        hand(repeats, "at time " + std::to_string(message.time) + ": " + message.text);
        LineContext context;
        context.timer = message.source;
        const std::string hint = hintFor(context, message.text);
        const TimerLines::Line& line = repeats.line;
        const std::string place = std::to_string(line.number) + placeBelow(line);
        if (!hint.empty() && hinted_.insert({place, hint}).second) {
            found_({Kind::hint, line.number, "hint", hint, line.path});
        }
    }

    // How many more times each report came than was handed over.
    void summarise() const {
        for (const Repeats& repeats : repeats_) {
            if (repeats.count <= kShownRepeats) continue;
            hand(repeats, "and " + std::to_string(repeats.count - kShownRepeats) +
                              " more times, the last at time " + std::to_string(repeats.last) +
                              ": " + repeats.report);
        }
    }

private:
    struct Repeats {
        TimerLines::Line line;
        std::string report;
        long long count = 0;
        std::int64_t last = 0;
    };

    TimerLines::Line lineBehind(const std::string& timerExport) const {
        TimerLines::Line line = timers_.behind(timerExport);
        // A report of no timer the file set up stands after the file's last line.
        if (line.number == 0) line = {lastLine_, timerName(timerExport), {}};
        return line;
    }

    static std::string placeBelow(const TimerLines::Line& line) {
        if (line.path.empty()) return "";
        return " " + line.path.back().file + ":" + std::to_string(line.path.back().number);
    }

    void hand(const Repeats& repeats, const std::string& text) const {
        const TimerLines::Line& line = repeats.line;
        const std::string& typed = line.path.empty() ? line.typed : line.path.back().typed;
        found_({Kind::refused, line.number, typed, text, line.path});
    }

    const TimerLines& timers_;
    const int lastLine_;
    const std::function<void(const CheckFinding&)>& found_;
    // By the timer's row and the report.
    std::map<std::pair<std::string, std::string>, std::size_t> index_;
    std::vector<Repeats> repeats_;  // in the order they first came
    std::set<std::pair<std::string, std::string>> hinted_;  // the place and the hint
};

}  // namespace

LookAheadOutcome lookAhead(ScenarioRunner& runner, LineSource& lines, const TimerLines& timers,
                           const CheckSettings& settings,
                           const std::function<void(const CheckFinding&)>& found) {
    LookAheadOutcome outcome;
    outcome.warned = warnOfTimedSpawns(runner.regionCopy(), timers, found);
    HostSession& host = hostSession();
    TimerReports reports(timers, lines.lineNumber(), found);
    std::size_t from = host.messages.size();
    // Each slice's messages are taken, and unless a chart of the game wants them, let go of.
    const auto takeSlice = [&] {
        for (std::size_t i = from; i < host.messages.size(); ++i) reports.take(host.messages[i]);
        if (settings.keepMessages) {
            from = host.messages.size();
        } else {
            host.messages.erase(host.messages.begin() + static_cast<std::ptrdiff_t>(from),
                                host.messages.end());
        }
    };
    const std::string advance = ":advance " + std::to_string(settings.advance);
    TickSlices slices(lines);
    try {
        runner.handle(advance, slices);
        takeSlice();
        while (runner.linePaused()) {
            runner.resume(slices);
            takeSlice();
        }
    } catch (const ScenarioError& error) {
        found({Kind::wrongScenario, lines.lineNumber(), advance, error.what(), {}});
        outcome.refused = true;
        return outcome;
    }
    reports.summarise();
    outcome.refused = reports.any();
    return outcome;
}

}  // namespace sim
