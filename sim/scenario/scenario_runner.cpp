#include "sim/scenario/scenario_runner.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "sim/scenario/command_help.h"
#include "sim/scenario/check_warnings.h"
#include "sim/scenario/command_hints.h"
#include "sim/scenario/line_limit.h"
#include "sim/game/host_call_scope.h"
#include "sim/text/scenario_error.h"
#include "sim/scenario/scenario_files.h"
#include "sim/scenario/scenario_syntax.h"
#include "sim/views/state_change.h"
#include "sim/map/map_stamp.h"
#include "sim/map/timeline_chart.h"
#include "mission/core/save_region.h"

namespace sim {

namespace {

constexpr long long kIntMin = -2147483647LL - 1;
constexpr long long kIntMax = 2147483647LL;
constexpr long long kUnsignedMax = 4294967295LL;

// Takes a trailing option word off `text` when it is there.
bool takeOption(std::string_view& text, std::string_view option) {
    if (text.size() <= option.size() || text.substr(text.size() - option.size()) != option ||
        !isBlank(text[text.size() - option.size() - 1])) {
        return false;
    }
    text = trimBlanks(text.substr(0, text.size() - option.size()));
    return true;
}

// Directives that only look: nothing to explain after them.
bool isInspection(const std::string& line) {
    for (const char* name : {":show", ":peek", ":help"}) {
        const std::size_t length = std::strlen(name);
        if (line.compare(0, length, name) == 0 &&
            (line.size() == length || isBlank(line[length]))) {
            return true;
        }
    }
    return false;
}

int intWord(const std::string& word, long long min = kIntMin, long long max = kIntMax) {
    return static_cast<int>(parseNumber(word, min, max));
}

}  // namespace

ScenarioRunner::ScenarioRunner(HostSession& host, MissionModule& module)
    : host_(host), module_(module) {}

const std::map<std::string, ScenarioRunner::Handler>& ScenarioRunner::handlers() {
    static const std::map<std::string, Handler> table = {
        {":players", &ScenarioRunner::players}, {":difficulty", &ScenarioRunner::difficulty},
        {":set", &ScenarioRunner::set},         {":init", &ScenarioRunner::init},
        {":chat", &ScenarioRunner::chat},       {":advance", &ScenarioRunner::advance},
        {":call", &ScenarioRunner::call},       {":fire", &ScenarioRunner::fireDirective},
        {":rand", &ScenarioRunner::rand},       {":seed", &ScenarioRunner::seed},
        {":delays", &ScenarioRunner::delays},   {":fail", &ScenarioRunner::fail},
        {":defend", &ScenarioRunner::defend},
        {":unit", &ScenarioRunner::unit},       {":kill", &ScenarioRunner::kill},
        {":save", &ScenarioRunner::save},       {":load", &ScenarioRunner::load},
        {":unload", &ScenarioRunner::unload},   {":peek", &ScenarioRunner::peek},
        {":poke", &ScenarioRunner::poke},       {":file", &ScenarioRunner::file},
        {":show", &ScenarioRunner::showDirective}, {":help", &ScenarioRunner::help},
    };
    return table;
}

std::vector<std::string> ScenarioRunner::directiveNames() {
    std::vector<std::string> names;
    for (const auto& entry : handlers()) names.push_back(entry.first);
    return names;
}

void ScenarioRunner::attach(const std::string& name) {
    HostCallScope scope;
    moduleName_ = name;
    host_.trace.echo(":attach " + name);
    module_.load();
    host_.trace.flush();
}

void ScenarioRunner::run(LineSource& source, const std::string& fileName) {
    std::string line;
    while (source.next(line, false)) {
        const int number = source.lineNumber();
        try {
            handle(line, source);
        } catch (const ScenarioError& error) {
            host_.trace.flush();
            throw ScenarioError(fileName + ":" + std::to_string(number) + ": " + error.what());
        }
    }
}

void ScenarioRunner::handle(const std::string& line, LineSource& source) {
    HostCallScope scope;
    if (line.empty() || line[0] == '#') return;
    refuseLongLine(line);
    host_.trace.echo(line);
    const bool isChat = line[0] != ':';
    const LineStart start = beginLine(isChat ? line : "");
    if (isChat) {
        module_.deliverChat(line, 0);
    } else {
        const std::size_t nameEnd =
            std::find_if(line.begin(), line.end(), isBlank) - line.begin();
        const std::string name = line.substr(0, nameEnd);
        const auto found = handlers().find(name);
        if (found == handlers().end()) {
            const std::string close = closestName(name, directiveNames());
            throw ScenarioError("unknown directive " + name +
                                (close.empty() ? "" : ": did you mean " + close + "?"));
        }
        const std::string_view rest = std::string_view(line).substr(nameEnd);
        (this->*found->second)(Directive{line, rest, splitWords(rest), source});
    }
    const bool explained = explain && !isInspection(line);
    if (std::exchange(sliceEnded_, false)) {
        paused_ = PausedLine{start, explained};
    } else {
        endLine(start, explained);
    }
    host_.trace.flush();
}

void ScenarioRunner::resume(LineSource& source) {
    if (!paused_) return;
    HostCallScope scope;
    PausedLine line = std::move(*paused_);
    paused_.reset();
    runTicks(source);
    if (std::exchange(sliceEnded_, false)) {
        paused_ = std::move(line);
    } else {
        endLine(line.start, line.explained);
    }
    host_.trace.flush();
}

void ScenarioRunner::typeChat(const std::string& text, int player, bool afterByteOrderMark) {
    HostCallScope scope;
    LineStart start = beginLine(text);
    start.afterByteOrderMark = afterByteOrderMark;
    module_.deliverChat(text, player);
    endLine(start, false);
    host_.trace.flush();
}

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
    std::vector<std::string> changes = regionChanges(start.region, regionCopy(), host_.world);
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

std::vector<unsigned char> ScenarioRunner::regionCopy() {
    if (!module_.loaded()) return {};
    const MissionModule::Region region = module_.region(false);
    if (region.bytes == nullptr) return {};
    return std::vector<unsigned char>(region.bytes, region.bytes + region.size);
}

void ScenarioRunner::finish() {
    HostCallScope scope;
    if (!module_.loaded()) return;
    host_.trace.echo(":unload");
    module_.unload();
    host_.trace.flush();
}

void ScenarioRunner::requireModule(const Directive& directive) const {
    if (!module_.loaded()) {
        throw ScenarioError("no module is loaded for \"" + std::string(directive.line) + "\"");
    }
}

void ScenarioRunner::requireWords(const Directive& directive, std::size_t count,
                                  const char* form) const {
    if (directive.words.size() != count) throw misformed(directive, form);
}

ScenarioError ScenarioRunner::misformed(const Directive& directive, const std::string& form) {
    return ScenarioError("expected " + form + ", not \"" + std::string(directive.line) + "\"");
}

void ScenarioRunner::show(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) host_.trace.call(line);
}

MissionModule::Region ScenarioRunner::requireRegion(const Directive& directive) {
    requireModule(directive);
    const MissionModule::Region region = module_.region(false);
    if (region.bytes == nullptr || region.size == 0) {
        throw ScenarioError("the module reports no save region");
    }
    return region;
}

void ScenarioRunner::players(const Directive& directive) {
    if (directive.words.empty() || directive.words.size() > kPlayerSlots) {
        throw misformed(directive, ":players followed by 1 to 8 of human or ai");
    }
    std::vector<bool> humans;
    for (const std::string& word : directive.words) {
        if (word != "human" && word != "ai") {
            throw ScenarioError("a player is human or ai, not \"" + word + "\"");
        }
        humans.push_back(word == "human");
    }
    host_.world.setPlayers(humans);
}

void ScenarioRunner::difficulty(const Directive& directive) {
    requireWords(directive, 1, ":difficulty D");
    host_.world.players[0].difficulty = intWord(directive.words[0]);
}

void ScenarioRunner::set(const Directive& directive) {
    requireWords(directive, 3, ":set P FIELD V");
    static const std::map<std::string, int PlayerState::*> fields = {
        {"ore", &PlayerState::ore},
        {"food", &PlayerState::food},
        {"workers", &PlayerState::workers},
        {"scientists", &PlayerState::scientists},
        {"kids", &PlayerState::kids},
    };
    const int player = intWord(directive.words[0], 0, kPlayerSlots - 1);
    const auto field = fields.find(directive.words[1]);
    if (field == fields.end()) {
        throw ScenarioError("a player field is ore, food, workers, scientists or kids, not \"" +
                            directive.words[1] + "\"");
    }
    host_.world.players[player].*(field->second) = intWord(directive.words[2]);
}

void ScenarioRunner::init(const Directive& directive) {
    requireWords(directive, 0, ":init");
    const bool afresh = gameStarted_ || !module_.loaded();
    if (afresh) startAfresh();
    module_.call("InitProc");
    gameStarted_ = true;
    if (afresh) {
        outcome_ = "a new game: the module is loaded afresh, nothing of the last game is left";
    }
}

// Between two missions the game unloads the module and loads it again into a new world: no
// group, location, timer or trigger of the last game is left, only the players chosen for it.
void ScenarioRunner::startAfresh() {
    if (module_.loaded()) {
        host_.trace.call(":unload");
        module_.unload();
    }
    host_.newGame();
    // The messages of the last game are gone with it.
    host_.messages.clear();
    ++logClears_;
    host_.trace.call(":attach " + moduleName_);
    module_.load();
    ++freshStarts_;
}

void ScenarioRunner::chat(const Directive& directive) {
    const ChatDirective chat = parseChatDirective(directive.rest);
    module_.deliverChat(chat.text, chat.player);
}

void ScenarioRunner::advance(const Directive& directive) {
    requireWords(directive, 1, ":advance N");
    const long long ticks = parseNumber(directive.words[0], 0, kIntMax);
    requireModule(directive);
    if (ticks > kLatestTime - host_.world.time) {
        throw ScenarioError("the game's time would pass " + num(kLatestTime));
    }
    ticksAsked_ = ticksLeft_ = ticks;
    runTicks(directive.source);
}

void ScenarioRunner::runTicks(LineSource& source) {
    for (; ticksLeft_ > 0 && module_.loaded(); --ticksLeft_) {
        if (source.interrupted()) {
            host_.trace.note("Ctrl-C: :advance stopped at time " + num(host_.world.time) +
                             ", after " + num(ticksAsked_ - ticksLeft_) + " of " +
                             num(ticksAsked_) + " ticks");
            ticksLeft_ = 0;
            return;
        }
        if (source.sliceEnded()) {
            sliceEnded_ = true;
            return;
        }
        ++host_.world.time;
        if (host_.defendAfter > 0) host_.world.defeatGroupsOlderThan(host_.defendAfter);
        if (host_.world.hasDueTriggers()) {
            for (int trigger : host_.world.dueTriggers()) {
                // A trigger fired earlier in this tick may have destroyed this one.
                if (host_.world.isDue(trigger)) fire(trigger);
            }
        }
        module_.tick();
    }
    ticksLeft_ = 0;
}

void ScenarioRunner::fire(int trigger) {
    const std::string callback = host_.world.triggers.at(trigger).callback;
    host_.world.afterFiring(trigger, host_.delayMode);
    module_.call(callback, "@" + std::to_string(host_.world.time) + " " + triggerText(trigger) + " ");
}

void ScenarioRunner::call(const Directive& directive) {
    requireWords(directive, 1, ":call NAME");
    requireModule(directive);
    module_.call(directive.words[0]);
}

void ScenarioRunner::fireDirective(const Directive& directive) {
    requireWords(directive, 1, ":fire trigger:N");
    const int trigger = parseHandle(directive.words[0], "trigger");
    requireModule(directive);
    if (host_.world.triggers.count(trigger) == 0) {
        throw ScenarioError("there is no " + triggerText(trigger));
    }
    fire(trigger);
}

void ScenarioRunner::rand(const Directive& directive) {
    if (directive.words.empty()) throw misformed(directive, ":rand V...");
    std::vector<std::uint32_t> values;
    for (const std::string& word : directive.words) {
        values.push_back(static_cast<std::uint32_t>(parseNumber(word, 0, kUnsignedMax)));
    }
    for (std::uint32_t value : values) host_.rand.enqueue(value);
}

void ScenarioRunner::seed(const Directive& directive) {
    requireWords(directive, 1, ":seed N");
    host_.world.generator.seed(static_cast<std::uint32_t>(parseNumber(directive.words[0], 0, kUnsignedMax)));
}

void ScenarioRunner::delays(const Directive& directive) {
    requireWords(directive, 1, ":delays min|max|random");
    const std::string& mode = directive.words[0];
    if (mode == "min") {
        host_.delayMode = DelayMode::min;
    } else if (mode == "max") {
        host_.delayMode = DelayMode::max;
    } else if (mode == "random") {
        host_.delayMode = DelayMode::random;
    } else {
        throw misformed(directive, ":delays min|max|random");
    }
}

void ScenarioRunner::defend(const Directive& directive) {
    requireWords(directive, 1, ":defend T|off");
    const std::string& ticks = directive.words[0];
    host_.defendAfter = ticks == "off" ? 0 : parseNumber(ticks, 0, kIntMax);
}

void ScenarioRunner::fail(const Directive& directive) {
    requireWords(directive, 2, ":fail CreateUnit N");
    if (directive.words[0] != "CreateUnit") {
        throw misformed(directive, ":fail CreateUnit N");
    }
    host_.planCreateUnitFailure(intWord(directive.words[1], 1, kIntMax));
}

void ScenarioRunner::unit(const Directive& directive) {
    requireWords(directive, 4, ":unit TYPE X Y OWNER");
    UnitState unit;
    unit.type = intWord(directive.words[0]);
    unit.x = intWord(directive.words[1]);
    unit.y = intWord(directive.words[2]);
    unit.owner = intWord(directive.words[3]);
    show({unitText(host_.world.addUnit(unit))});
}

void ScenarioRunner::kill(const Directive& directive) {
    requireWords(directive, 1, ":kill unit:N");
    const int unit = parseHandle(directive.words[0], "unit");
    if (!host_.world.removeUnit(unit)) throw ScenarioError("there is no " + unitText(unit));
}

void ScenarioRunner::save(const Directive& directive) {
    requireWords(directive, 1, ":save NAME");
    requireModule(directive);
    // A name that cannot be a file is refused before the game is asked for anything.
    const std::filesystem::path path = savedGamePath(directive.words[0]);
    SavedGame saved;
    saved.build = moduleName_;
    saved.world = host_.world;
    const MissionModule::Region region = module_.region(true);
    if (region.bytes != nullptr) {
        saved.region.assign(region.bytes, region.bytes + region.size);
        saved.hasRegion = true;
    }
    // Written to its file too, so that a later run can load it.
    writeSavedGame(path, saved);
    outcome_ = "game " + directive.words[0] + " saved at time " + num(saved.world.time) +
               ", kept in " + directive.words[0] + ".ksave in the game folder for a later run";
    saves_[directive.words[0]] = std::move(saved);
}

void ScenarioRunner::load(const Directive& directive) {
    requireWords(directive, 1, ":load NAME");
    auto found = saves_.find(directive.words[0]);
    if (found == saves_.end()) {
        // A game saved by an earlier run; Ctrl-C stops the reading of a large one.
        std::optional<SavedGame> read = readSavedGame(
            savedGamePath(directive.words[0]), [&] { return directive.source.interrupted(); });
        if (!read) {
            host_.trace.note("Ctrl-C: :load " + directive.words[0] +
                             " stopped; the game is as it was");
            return;
        }
        found = saves_.emplace(directive.words[0], std::move(*read)).first;
    }
    const SavedGame& saved = found->second;
    // Another deliverable reads the region otherwise: player 0 would be an Eden colony under
    // the Plymouth module.
    if (!saved.build.empty() && !moduleName_.empty() && saved.build != moduleName_) {
        throw ScenarioError("the game " + directive.words[0] + " was saved by " + saved.build +
                            "; this is " + moduleName_ + ", which cannot load it");
    }
    module_.unload();
    module_.load();
    host_.world = saved.world;
    // What the timeline noted since the save did not happen in the game loaded.
    host_.log.startGame(host_.messages.size());
    gameStarted_ = true;
    ++freshStarts_;
    outcome_ = "game " + directive.words[0] + " came back at time " + num(host_.world.time) +
               ": the module is loaded afresh and given the saved region";
    const MissionModule::Region region = module_.region(true);
    if (!saved.hasRegion || region.bytes == nullptr) return;
    std::memcpy(region.bytes, saved.region.data(), std::min(region.size, saved.region.size()));
    if (region.size != saved.region.size()) {
        host_.trace.call("the saved region has " + std::to_string(saved.region.size()) +
                         " bytes, the module's " + std::to_string(region.size));
    }
}

void ScenarioRunner::unload(const Directive& directive) {
    requireWords(directive, 0, ":unload");
    requireModule(directive);
    module_.unload();
}

void ScenarioRunner::peek(const Directive& directive) {
    requireWords(directive, 2, ":peek OFF LEN");
    const long long offset = parseNumber(directive.words[0], 0, kIntMax);
    const long long length = parseNumber(directive.words[1], 1, kIntMax);
    const MissionModule::Region region = requireRegion(directive);
    if (offset + length > static_cast<long long>(region.size)) {
        throw ScenarioError("the save region has only " + std::to_string(region.size) + " bytes");
    }
    std::string line = "region+" + std::to_string(offset) + ":";
    static const char kHex[] = "0123456789abcdef";
    for (long long i = offset; i < offset + length; ++i) {
        line += ' ';
        line += kHex[region.bytes[i] >> 4];
        line += kHex[region.bytes[i] & 15];
    }
    show({line});
}

void ScenarioRunner::poke(const Directive& directive) {
    if (directive.words.size() < 2) throw misformed(directive, ":poke OFF HEX...");
    const long long offset = parseNumber(directive.words[0], 0, kIntMax);
    const std::vector<unsigned char> bytes =
        parseHexBytes(std::vector<std::string>(directive.words.begin() + 1, directive.words.end()));
    const MissionModule::Region region = requireRegion(directive);
    if (offset + static_cast<long long>(bytes.size()) > static_cast<long long>(region.size)) {
        throw ScenarioError("the save region has only " + std::to_string(region.size) + " bytes");
    }
    std::memcpy(region.bytes + offset, bytes.data(), bytes.size());
}

void ScenarioRunner::file(const Directive& directive) {
    std::string_view pathText = trimBlanks(directive.rest);
    bool crlf = false;
    bool lastEnded = true;
    // The options may come in either order, each at most once.
    for (int round = 0; round < 2; ++round) {
        if (!crlf && takeOption(pathText, "crlf")) crlf = true;
        if (lastEnded && takeOption(pathText, "nonl")) lastEnded = false;
    }
    const std::filesystem::path path = scenarioPath(pathText);
    std::vector<std::string> lines;
    std::string line;
    while (true) {
        if (!directive.source.next(line, true)) throw ScenarioError(":file without :end");
        if (line == ":end") break;
        lines.push_back(line);
    }
    writeScenarioFile(path, lines, crlf, lastEnded);
}

void ScenarioRunner::help(const Directive& directive) {
    if (directive.words.empty()) {
        show(helpOverview());
        return;
    }
    requireWords(directive, 1, ":help NAME");
    const CommandHelp* entry = findCommandHelp(directive.words[0]);
    if (entry == nullptr) {
        throw ScenarioError("no help for \"" + directive.words[0] +
                            "\": :help lists the commands and directives");
    }
    show(helpFor(*entry));
}

const unsigned char* ScenarioRunner::consoleState() {
    if (!module_.loaded()) return nullptr;
    const MissionModule::Region region = module_.region(false);
    return region.bytes != nullptr && region.size == kSaveRegionSize ? region.bytes : nullptr;
}

PictureSize ScenarioRunner::drawMap(const std::filesystem::path& path, std::int64_t since) {
    HostCallScope scope;
    return writeMapPicture(host_.world, consoleState(), path, since);
}

void ScenarioRunner::drawTimeline(const std::filesystem::path& path) {
    writeTimelineChart(gatherTimeline(host_), path);
}

std::string ScenarioRunner::timelineSvg() {
    return svgTimeline(gatherTimeline(host_));
}

std::string ScenarioRunner::mapSvg() {
    HostCallScope scope;
    return svgMapPicture(host_.world, consoleState());
}

std::string ScenarioRunner::mapStamp() {
    HostCallScope scope;
    return sim::mapStamp(host_.world, consoleState());
}

}  // namespace sim
