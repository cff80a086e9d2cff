// `:help` and the guide's reference, both rendered from the table of command forms.
#include "sim/scenario/command_help.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>

#include "sim/scenario/check_warnings.h"
#include "sim/scenario/command_hints.h"
#include "sim/game/unit_kinds.h"

namespace sim {

namespace {

// A trailing blank cannot be seen, so it is named.
std::string blankNote(const std::string& typed) {
    // Only a blank as the very last character counts: "grp 0 LP3 " gets the note, "grp 0 LP3" gets
    // nothing. The empty check keeps back() off an empty string.
    return !typed.empty() && typed.back() == ' ' ? " (with a blank at the end)" : "";
}

// A table cell: the pipe of a form such as min|max|random must not end the cell.
std::string cell(const std::string& text) {
    // Each pipe gets a backslash before it, so "min|max|random" becomes "min\|max\|random" and the
    // Markdown row keeps its column count.
    std::string escaped;
    for (char c : text) {
        if (c == '|') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Pads with blanks to width for the plain-text columns. Text already as wide or wider gets two
// blanks instead, so it never runs into the next column: padded("grp", 9) is "grp" and six blanks,
// while a 10-character text becomes 12.
std::string padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text + "  " : text + std::string(width - text.size(), ' ');
}

// Writes, in order: a level-three heading, the summary as a sentence, the forms table and the
// examples joined by commas. Then come the refusals table, only when there are refusals, and the
// notes, only when they are not empty. Only forms and meanings go through cell().
void markdownEntry(std::ostringstream& out, const CommandHelp& entry) {
    out << "### " << entry.name << "\n\n";
    std::string summary = entry.summary;
    // The cast to unsigned char keeps toupper defined for characters above 127.
    summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    out << summary << ".\n\n| form | what it does |\n|---|---|\n";
    for (const CommandForm& form : entry.forms) {
        out << "| `" << cell(form.form) << "` | " << cell(form.meaning) << " |\n";
    }
    out << "\nExamples:";
    for (std::size_t i = 0; i < entry.examples.size(); ++i) {
        out << (i == 0 ? " `" : ", `") << entry.examples[i] << "`";
    }
    out << ".\n";
    if (!entry.refusals.empty()) {
        out << "\n| refused line | report | why |\n|---|---|---|\n";
        for (const Refusal& refusal : entry.refusals) {
            out << "| `" << refusal.typed << "`" << blankNote(refusal.typed) << " | \""
                << refusal.report << "\" | " << refusal.why;
            // A setup is named only when typedSetup keeps it, so setups holding a directive line
            // stay out of the table.
            const std::string setup = typedSetup(refusal.setup);
            if (!setup.empty()) out << " (after `" << setup << "`)";
            out << " |\n";
        }
    }
    if (*entry.notes != '\0') out << "\n" << entry.notes << "\n";
    out << "\n";
}

// The letters of grp entries with their type ids, as `:help grp` lists them.
std::vector<std::string> letterTable() {
    // A row is its title, then two blanks and LETTER=ID for each entry. "vehicle:    " is padded
    // to the twelve characters of "second type:" so the two rows line up.
    auto row = [](const char* title, const std::vector<GroupLetter>& letters) {
        std::string line = std::string("  ") + title;
        for (const GroupLetter& entry : letters) {
            line += std::string("  ") + entry.letter + "=" + std::to_string(entry.id);
        }
        return line;
    };
    return {"letters (case-sensitive; e, r and s are small):",
            row("second type:", secondTypeLetters()), row("vehicle:    ", vehicleLetters()),
            "  the vehicle C goes only with the second type C, and the other way round"};
}

// "`storm`, `vortex`": the names of the rows from `first` up to `last`, as the guide's tables
// show them.
std::string quotedNames(std::vector<CommandHelp>::const_iterator first,
                        std::vector<CommandHelp>::const_iterator last) {
    // The first name gets only an opening backquote and each later one a comma and blank first,
    // giving "`reset`, `save`, `start`, `stop`" for that run; an empty range gives "".
    std::string names;
    for (auto row = first; row != last; ++row) {
        names += (names.empty() ? "`" : ", `") + std::string(row->name) + "`";
    }
    return names;
}

}  // namespace

// Setup lines a player could type themselves are worth naming; directives are the simulator's.
std::string typedSetup(const char* setup) {
    const std::string lines = setup;
    // One colon anywhere hides the whole setup, not just that line: ":players human human\nloc 0
    // 10,20" gives "", and so does an empty setup.
    if (lines.empty() || lines.find(':') != std::string::npos) return "";
    std::string joined = lines;
    // Newlines become semicolons: "loc 0 10,20\ngrp 0 LP3" becomes "loc 0 10,20;grp 0 LP3".
    std::replace(joined.begin(), joined.end(), '\n', ';');
    return joined;
}

std::string visibleTyped(const std::string& typed) {
    return typed + blankNote(typed);
}

const CommandHelp* findCommandHelp(const std::string& name) {
    // Chat commands are searched before directives and the match is exact. The returned pointer
    // refers into a function-local static table.
    for (const auto* table : {&chatCommands(), &directives()}) {
        for (const CommandHelp& entry : *table) {
            if (name == entry.name) return &entry;
        }
    }
    return nullptr;
}

std::vector<std::string> helpOverview() {
    std::vector<std::string> lines = {"chat commands (typed as chat by player 0):"};
    for (const CommandHelp& entry : chatCommands()) {
        // Chat names are padded to 9 characters and directive names to 13, after two blanks of
        // indent.
        lines.push_back("  " + padded(entry.name, 9) + entry.summary);
    }
    lines.push_back("an unknown name gets \"Format error: Invalid module name\"");
    lines.push_back("directives of the simulator:");
    for (const CommandHelp& entry : directives()) {
        lines.push_back("  " + padded(entry.name, 13) + entry.summary);
    }
    lines.push_back(":help NAME shows the forms of one command (grp) or directive (:show)");
    return lines;
}

std::vector<std::string> helpFor(const CommandHelp& entry) {
    std::vector<std::string> lines = {std::string(entry.name) + ": " + entry.summary};
    for (const CommandForm& form : entry.forms) {
        std::string line = "  " + std::string(form.form);
        // A form with an empty meaning is printed alone; otherwise the indented form is padded to
        // 26 characters before its meaning.
        if (*form.meaning != '\0') line = padded(line, 26) + form.meaning;
        lines.push_back(line);
    }
    std::string examples = "examples:";
    for (const char* example : entry.examples) examples += std::string("  ") + example;
    lines.push_back(examples);
    if (!entry.refusals.empty()) lines.push_back("refused:");
    for (const Refusal& refusal : entry.refusals) {
        // Each refusal reads "  TYPED -> REPORT (WHY, after SETUP)", with the setup only when
        // typedSetup keeps it.
        std::string line = "  " + padded(visibleTyped(refusal.typed), 24) + "-> " +
                           refusal.report + " (" + refusal.why;
        const std::string setup = typedSetup(refusal.setup);
        if (!setup.empty()) line += ", after " + setup;
        lines.push_back(line + ")");
    }
    if (*entry.notes != '\0') lines.push_back(entry.notes);
    // Only the grp entry, matched by name, gets the letter table appended.
    if (std::string(entry.name) == "grp") {
        for (const std::string& line : letterTable()) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ownStateLines(const unsigned char* region) {
    std::vector<std::string> lines;
    for (const CommandHelp& command : chatCommands()) {
        // Rows without a shown function add nothing. The others add their lines in table order,
        // moved out of each returned vector.
        if (command.shown == nullptr) continue;
        for (std::string& line : command.shown(region)) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> ownStateChanges(const unsigned char* before, const unsigned char* after) {
    std::vector<std::string> changes;
    for (const CommandHelp& command : chatCommands()) {
        // Like ownStateLines: each row with a changed function gets the same two regions, and its
        // changes follow in table order.
        if (command.changed == nullptr) continue;
        for (std::string& change : command.changed(before, after)) {
            changes.push_back(std::move(change));
        }
    }
    return changes;
}

std::string glanceTable() {
    std::ostringstream out;
    out << "| command | what it does |\n|---|---|\n";
    const auto& rows = chatCommands();
    for (auto row = rows.begin(); row != rows.end();) {
        // A row without its own words shares those of the row above.
        auto next = row + 1;
        while (next != rows.end() && *next->glance == '\0') ++next;
        out << "| " << quotedNames(row, next) << " | " << row->glance << " |\n";
        row = next;
    }
    // The count is of table rows, not printed lines, so every name on a shared line counts; this
    // table gives 18.
    out << "\nThat is the whole list: " << rows.size()
        << " names. Every other name gets \"Format error: Invalid module name\".\n";
    return out.str();
}

std::string slotTable() {
    // An empty action prints as "-", marking that the slot command refuses it.
    const auto action = [](const char* text) { return *text != '\0' ? text : "-"; };
    const auto same = [](const SlotActions& a, const SlotActions& b) {
        return std::string(a.reset) == b.reset && std::string(a.save) == b.save &&
               std::string(a.start) == b.start && std::string(a.stop) == b.stop;
    };
    std::ostringstream out;
    out << "| command | reset | save | start | stop |\n|---|---|---|---|---|\n";
    const SlotActions none;
    const auto& rows = chatCommands();
    for (auto row = rows.begin(); row != rows.end();) {
        // Commands the slot commands treat alike share a line.
        auto next = row + 1;
        while (next != rows.end() && same(next->slots, row->slots)) ++next;
        if (!same(row->slots, none)) {
            const SlotActions& slots = row->slots;
            out << "| " << quotedNames(row, next) << " | " << action(slots.reset) << " | " << action(slots.save)
                << " | " << action(slots.start) << " | " << action(slots.stop) << " |\n";
        }
        row = next;
    }
    return out.str();
}

// The order is fixed: chat commands, then directives, then the hints' and warnings' reference
// sections.
std::string guideReference(RegionAfter regionAfter) {
    std::ostringstream out;
    out << "## Chat commands, one by one\n\n";
    for (const CommandHelp& entry : chatCommands()) markdownEntry(out, entry);
    out << "## Simulator directives, one by one\n\n";
    for (const CommandHelp& entry : directives()) markdownEntry(out, entry);
    out << hintsReference();
    out << warningsReference(regionAfter);
    return out.str();
}

}  // namespace sim
