// What a line did: the refusals it drew with their hints, the warnings of an accepted chat line,
// and, when explained, what changed in the region and the world, and what timers reported.
#include <map>
#include <utility>

#include "mission/core/save_region.h"
#include "sim/scenario/check_warnings.h"
#include "sim/scenario/command_help.h"
#include "sim/scenario/command_hints.h"
#include "sim/scenario/scenario_runner.h"
#include "sim/scenario/scenario_syntax.h"
#include "sim/views/state_change.h"

namespace sim {

ScenarioRunner::LineStart ScenarioRunner::beginLine(const std::string& typed) {
    LineStart start;
    start.typed = typed;
    start.region = regionCopy();
    start.messages = host_.messages.size();
    start.freshStarts = freshStarts_;
    start.logClears = logClears_;
    // Only an explanation compares the world: a script without one copies nothing of it.
    if (explain) start.world = markWorld(host_.world);
    outcome_.clear();
    // Only a save adds lines to the chosen file: no other line need read it.
    if (typed.compare(0, 5, "save ") == 0) start.fileLines = commandFiles_.linesOfChosenFile();
    return start;
}

void ScenarioRunner::endLine(const LineStart& start, bool explained) {
    LineContext context;
    context.typed = start.typed;
    context.words = splitWords(start.typed);
    context.region = start.region.size() == kSaveRegionSize ? start.region.data() : nullptr;
    context.fileChosen = commandFiles_.chosen();
    context.afterByteOrderMark = start.afterByteOrderMark;
    lastReports_.clear();
    const std::size_t firstMessage = logClears_ != start.logClears ? 0 : start.messages;
    context.world = &host_.world;
    // A report a timer raised met the state as it is now, not the typed line.
    const std::vector<unsigned char> now = regionCopy();
    LineContext timerContext;
    timerContext.region = now.size() == kSaveRegionSize ? now.data() : nullptr;
    timerContext.world = &host_.world;
    for (std::size_t i = firstMessage; i < host_.messages.size(); ++i) {
        const LoggedMessage& message = host_.messages[i];
        if (!isErrorReport(message.text)) continue;
        const bool typed = message.source == "chat";
        lastReports_.push_back({message.text, hintFor(typed ? context : timerContext, message.text),
                                message.time, message.source});
    }
    lastWarnings_ = lastReports_.empty() ? warningsFor(context) : std::vector<std::string>();
    const std::string done =
        lastReports_.empty() ? commandFiles_.afterAccepted(start.typed, start.fileLines) : "";
    if (freshStarts_ != start.freshStarts) commandFiles_.forget();
    if (!explained) return;
    for (const ReportedRefusal& refusal : lastReports_) {
        if (refusal.source == "chat" && !refusal.hint.empty()) host_.trace.note(refusal.hint);
    }
    noteTimerRefusals();
    for (const std::string& warning : lastWarnings_) host_.trace.note("warning " + warning);
    std::string change;
    if (!outcome_.empty()) {
        change = outcome_;
    } else if (!done.empty()) {
        change = done;
    } else {
        change = joinChanges(changesSince(start));
    }
    // A refused line changes nothing: its hint says more than that.
    const bool hinted = !lastReports_.empty() && !lastReports_.front().hint.empty();
    if (!change.empty() && !(hinted && change == kNothingChanged)) host_.trace.note(change);
}

void ScenarioRunner::noteTimerRefusals() {
    std::vector<const ReportedRefusal*> firsts;
    std::map<std::string, std::pair<long long, std::int64_t>> repeats;  // count, last time
    for (const ReportedRefusal& refusal : lastReports_) {
        if (refusal.source == "chat") continue;
        auto& [count, last] = repeats[refusal.report];
        if (count++ == 0) firsts.push_back(&refusal);
        last = refusal.time;
    }
    for (const ReportedRefusal* refusal : firsts) {
        const auto& [count, last] = repeats[refusal->report];
        std::string note = "at time " + num(refusal->time) + ", by " + refusal->source + ": " +
                           refusal->report;
        if (count > 1) note += " (" + num(count) + " times, the last at time " + num(last) + ")";
        if (!refusal->hint.empty()) note += ": " + refusal->hint;
        host_.trace.note(note);
    }
}

std::vector<std::string> ScenarioRunner::changesSince(const LineStart& start) {
    const std::vector<unsigned char> now = regionCopy();
    std::vector<std::string> changes = regionChanges(start.region, now, host_.world);
    if (start.region.size() == kSaveRegionSize && now.size() == kSaveRegionSize) {
        for (std::string& change : ownStateChanges(start.region.data(), now.data())) {
            changes.push_back(std::move(change));
        }
    }
    for (std::string& change : explainWorldChange(start.world, host_.world)) {
        changes.push_back(std::move(change));
    }
    for (std::string& change : messagesSince(start.messages)) changes.push_back(std::move(change));
    return changes;
}

std::vector<std::string> ScenarioRunner::messagesSince(std::size_t first) const {
    // What a chat line drew shows above its comment already.
    long long refusals = 0;
    long long news = 0;
    const LoggedMessage* firstRefusal = nullptr;
    const LoggedMessage* firstNews = nullptr;
    for (std::size_t i = first; i < host_.messages.size(); ++i) {
        const LoggedMessage& message = host_.messages[i];
        if (message.source == "chat") continue;
        if (isErrorReport(message.text)) {
            if (refusals++ == 0) firstRefusal = &message;
        } else if (news++ == 0) {
            firstNews = &message;
        }
    }
    const auto summary = [](long long count, const char* one, const char* many,
                            const LoggedMessage* message) {
        return num(count) + (count == 1 ? one : many) + ", the first at time " +
               num(message->time);
    };
    std::vector<std::string> lines;
    // The refusals' reports and hints have their own notes above.
    if (news > 0) {
        lines.push_back(summary(news, " message", " messages", firstNews) + ": " + firstNews->text);
    }
    if (refusals > 0) lines.push_back(summary(refusals, " refusal", " refusals", firstRefusal));
    return lines;
}

}  // namespace sim
