// The line driver: each line echoed, a chat line handed to the module, a directive found in its
// row and carried out, and what the line did told after it (line_outcome.cpp).
#include "sim/scenario/scenario_runner.h"

#include <algorithm>
#include <utility>

#include "sim/game/host_call_scope.h"
#include "sim/scenario/command_hints.h"
#include "sim/scenario/line_limit.h"
#include "sim/scenario/scenario_syntax.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

// "expected :defend T|off": the directive's name and what each of its forms adds to it.
std::string expectedForms(const CommandHelp& help) {
    // Strips the directive's name from each help form and joins what is left: for ":defend" with
    // forms ":defend T" and ":defend off", the rests are "T" and "off", giving ":defend T|off".
    // The first rest is joined by a blank, because forms still has only the name's length, and
    // each later one by a bar; a form that is the bare name adds nothing.
    std::string forms = help.name;
    const std::size_t nameLength = forms.size();
    for (const CommandForm& form : help.forms) {
        const std::string_view text = form.form;
        // std::min keeps substr from throwing when a form is shorter than the name.
        const std::string rest(trimBlanks(text.substr(std::min(nameLength, text.size()))));
        if (rest.empty()) continue;
        forms += (forms.size() == nameLength ? " " : "|") + rest;
    }
    return forms;
}

}  // namespace

ScenarioRunner::ScenarioRunner(HostSession& host, MissionModule& module)
    : host_(host), module_(module) {}

const std::vector<ScenarioRunner::DirectiveRow>& ScenarioRunner::directiveRows() {
    // Built once, on the first call, from the four families in this order; handle searches it
    // front to back, so a name in two families would resolve to the earlier one.
    static const std::vector<DirectiveRow> table = [] {
        std::vector<DirectiveRow> rows;
        for (const auto* family : {&gameSetupDirectives(), &timeDirectives(),
                                   &savedGameDirectives(), &fileAndHelpDirectives()}) {
            rows.insert(rows.end(), family->begin(), family->end());
        }
        return rows;
    }();
    return table;
}

std::vector<std::string> ScenarioRunner::directiveNames() {
    std::vector<std::string> names;
    for (const DirectiveRow& row : directiveRows()) names.push_back(row.help.name);
    // Sorted for the suggestion search; the row table itself keeps family order.
    std::sort(names.begin(), names.end());
    return names;
}

void ScenarioRunner::attach(const std::string& name) {
    // The name is stored and the echo traced before the load, so whatever the load traces follows
    // the ":attach" line.
    HostCallScope scope;
    moduleName_ = name;
    host_.trace.echo(":attach " + name);
    module_.load();
    host_.trace.flush();
}

void ScenarioRunner::run(LineSource& source, const std::string& fileName) {
    std::string line;
    // quitAsked_ is checked before each read, so no line after a :quit is read. The number is
    // taken right after next() because handle may read more lines (a :file block) and move the
    // source on.
    while (!quitAsked_ && source.next(line, false)) {
        const int number = source.lineNumber();
        try {
            handle(line, source);
        } catch (const ScenarioError& error) {
            // What the failing line traced is flushed first; the error then gets the file and the
            // number of the line that started it, e.g. "s.txt:12: bad number "x"".
            host_.trace.flush();
            throw ScenarioError(fileName + ":" + std::to_string(number) + ": " + error.what());
        }
    }
}

void ScenarioRunner::handle(const std::string& line, LineSource& source) {
    HostCallScope scope;
    // Empty and '#' lines return before the echo and before beginLine, so they leave no trace and
    // start no line.
    if (line.empty() || line[0] == '#') return;
    refuseLongLine(line);
    host_.trace.echo(line);
    // Any line not starting with a colon is chat from player 0, and only chat passes its text to
    // beginLine as typed.
    const bool isChat = line[0] != ':';
    const LineStart start = beginLine(isChat ? line : "");
    bool inspects = false;
    if (isChat) {
        module_.deliverChat(line, 0);
    } else {
        // The name runs to the first blank; rest keeps the blanks that follow it.
        const std::size_t nameEnd =
            std::find_if(line.begin(), line.end(), isBlank) - line.begin();
        const std::string name = line.substr(0, nameEnd);
        const auto& rows = directiveRows();
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const DirectiveRow& r) { return name == r.help.name; });
        if (row == rows.end()) {
            // When closestName returns a non-empty name, it is offered as a suggestion.
            const std::string close = closestName(name, directiveNames());
            throw ScenarioError("unknown directive " + name +
                                (close.empty() ? "" : ": did you mean " + close + "?"));
        }
        const std::string_view rest = std::string_view(line).substr(nameEnd);
        const Directive directive{line, rest, splitWords(rest), source};
        // A kAnyWords row checks its own words; any other row needs the exact count, and a
        // mismatch reports the joined forms from expectedForms.
        if (row->words != kAnyWords && directive.words.size() != std::size_t(row->words)) {
            throw misformed(directive, expectedForms(row->help));
        }
        row->handler(*this, directive);
        inspects = row->inspects;
    }
    // Inspecting directives change nothing, so no notes follow them even with explain set.
    const bool explained = explain && !inspects;
    // If the :advance stopped at the end of a slice, the line's ending is kept in paused_ for
    // resume; std::exchange also clears the flag so the next line starts unpaused.
    if (std::exchange(sliceEnded_, false)) {
        paused_ = PausedLine{start, explained};
    } else {
        endLine(start, explained);
    }
    host_.trace.flush();
}

void ScenarioRunner::resume(LineSource& source) {
    // The paused line is moved out before runTicks; if the slice ends again it goes back
    // unchanged, so the eventual endLine still compares against what the line first met.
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
    // No echo, and explained is always false, so no "# ..." notes follow a typed line even with
    // explain set.
    start.afterByteOrderMark = afterByteOrderMark;
    module_.deliverChat(text, player);
    endLine(start, false);
    host_.trace.flush();
}

// The bytes are copied out; a null region gives an empty vector, while a zero size gives an empty
// copy here but is refused by requireRegion.
std::vector<unsigned char> ScenarioRunner::regionCopy() {
    if (!module_.loaded()) return {};
    const MissionModule::Region region = module_.region(false);
    if (region.bytes == nullptr) return {};
    return std::vector<unsigned char>(region.bytes, region.bytes + region.size);
}

void ScenarioRunner::finish() {
    HostCallScope scope;
    // With no module loaded, whether never attached or already unloaded by the scenario, nothing
    // is echoed.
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

}  // namespace sim
