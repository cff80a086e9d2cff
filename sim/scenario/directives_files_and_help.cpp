// The directives of files and help: a file written under the command folder, what `:show` shows
// (its targets are rows of show_directive.cpp), `:help`, and `:quit`.
#include "sim/scenario/scenario_files.h"
#include "sim/scenario/scenario_runner.h"
#include "sim/scenario/scenario_syntax.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

// Takes a trailing option word off `text` when it is there.
bool takeOption(std::string_view& text, std::string_view option) {
    // The option must follow a blank and must not be the whole text. "x crlf" gives "x", while
    // "crlf" alone or "xcrlf" stays a path. The size test also keeps the index before the option
    // from going below zero.
    if (text.size() <= option.size() || text.substr(text.size() - option.size()) != option ||
        !isBlank(text[text.size() - option.size() - 1])) {
        return false;
    }
    // Trims again, so several blanks between the path and the option go too.
    text = trimBlanks(text.substr(0, text.size() - option.size()));
    return true;
}

// The forms of every `:show` target, in the order of the `:show` table.
std::vector<CommandForm> showForms() {
    std::vector<CommandForm> forms;
    // Forms are concatenated in the order of showTargets, each target's forms kept together.
    for (const ScenarioRunner::ShowTarget& target : ScenarioRunner::showTargets()) {
        forms.insert(forms.end(), target.forms.begin(), target.forms.end());
    }
    return forms;
}

}  // namespace

const std::vector<ScenarioRunner::DirectiveRow>& ScenarioRunner::fileAndHelpDirectives() {
    using R = ScenarioRunner;
    using D = Directive;
    // The lines up to ":end" are collected first and written only once ":end" is found. A missing
    // ":end" therefore throws before any file is written.
    const auto file = [](R&, const D& directive) {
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
    };
    // No words show the overview, one word shows that entry, and more words are refused with the
    // form.
    const auto help = [](R& runner, const D& directive) {
        if (directive.words.empty()) {
            runner.show(helpOverview());
            return;
        }
        if (directive.words.size() != 1) throw misformed(directive, ":help NAME");
        const CommandHelp* entry = findCommandHelp(directive.words[0]);
        if (entry == nullptr) {
            throw ScenarioError("no help for \"" + directive.words[0] +
                                "\": :help lists the commands and directives");
        }
        runner.show(helpFor(*entry));
    };
    // Static, so showForms() runs once, on the first call.
    static const std::vector<DirectiveRow> table = {
        {{":file", "write a file under the command folder",
          {{":file PATH [crlf] [nonl]",
            "the lines up to :end go into PATH (crlf: CR LF ends; nonl: no end after the last)"}},
          {":file fl_file/wave.txt"}, {}},
         kAnyWords, false, file},
        {{":show", "show the game world or the console state", showForms(),
          {":show state", ":show time", ":show units 1 vehicles", ":show map start.svg"}, {}},
         kAnyWords, true, [](R& runner, const D& directive) { runner.showDirective(directive); }},
        {{":help", "show the commands, or one command's forms and reports",
          {{":help", "every chat command and directive"},
           {":help NAME", "one chat command (grp) or directive (:show)"}},
          {":help grp", ":help :advance"}, {}},
         kAnyWords, true, help},
        {{":quit", "end the session",
          {{":quit", "as the end of the input does: the --map and --timeline pictures are drawn "
                     "and the module is unloaded"}},
          {":quit"}, {}},
         0, false,
         [](R& runner, const D&) {
             // Only records the request and the outcome text; this lambda unloads and draws
             // nothing itself.
             runner.quitAsked_ = true;
             runner.outcome_ = "the session ends here, as at the end of the input";
         }},
    };
    return table;
}

}  // namespace sim
