// The service's answers about a place of a document: hover, completion, definitions and
// references, the outline and the mends.
#include <algorithm>

#include "sim/console/console_completion.h"
#include "sim/game/unit_kinds.h"
#include "sim/language/folder_scope.h"
#include "sim/language/language_service.h"
#include "sim/language/line_mends.h"
#include "sim/scenario/command_folder.h"
#include "sim/scenario/command_help.h"
#include "sim/text/scenario_error.h"
#include "mission/core/save_region.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// `line` is 0-based, as editor lines are; SlotLine numbers are 1-based.
const std::string* lineOf(const std::vector<std::string>& lines, int line) {
    if (line < 0 || static_cast<std::size_t>(line) >= lines.size()) return nullptr;
    return &lines[static_cast<std::size_t>(line)];
}

// The word the column stands in or just after; null when none.
const LineWord* wordAt(const std::vector<LineWord>& words, int column) {
    // The end column counts, so a cursor right after "grp" still finds the word; blanks between
    // words keep one word's end below the next word's start.
    for (const LineWord& word : words) {
        if (column >= word.start && column <= word.end) return &word;
    }
    return nullptr;
}

std::string place(const SlotLine& line) {
    return (line.file.empty() ? "line " : line.file + ":") + std::to_string(line.number);
}

FileSpan spanOf(const SlotLine& line) {
    // Turns the 1-based line number into a 0-based span covering the whole typed line.
    return {line.file, {line.number - 1, 0, static_cast<int>(line.typed.size())}};
}

std::string commandHover(const CommandHelp& entry) {
    std::string text = "**" + std::string(entry.name) + "**: " + entry.summary + "\n";
    for (const CommandForm& form : entry.forms) {
        text += "\n- `" + std::string(form.form) + "`: " + form.meaning;
    }
    // notes is a C string, and an empty one adds nothing.
    if (*entry.notes != '\0') text += "\n\n" + std::string(entry.notes);
    return text;
}

const GroupLetter* letter(const std::vector<GroupLetter>& table, char c) {
    for (const GroupLetter& entry : table) {
        if (entry.letter == c) return &entry;
    }
    return nullptr;
}

// The unit of a `grp` letter pair: its second type and its vehicle with their type ids.
std::string unitHover(char second, char vehicle) {
    const GroupLetter* secondType = letter(secondTypeLetters(), second);
    const GroupLetter* vehicleType = letter(vehicleLetters(), vehicle);
    // A letter missing from either table is named in the text, so the hover still appears.
    std::string text = "**" + std::string{second, vehicle} + "**: ";
    text += secondType != nullptr ? "second type " + std::string(1, second) + " (type id " +
                                        std::to_string(secondType->id) + ")"
                                  : "`" + std::string(1, second) + "` is no second-type letter";
    text += ", ";
    text += vehicleType != nullptr ? "vehicle " + std::string(1, vehicle) + " (vehicle id " +
                                         std::to_string(vehicleType->id) + ")"
                                   : "`" + std::string(1, vehicle) + "` is no vehicle letter";
    return text + "\n\nLetters are case-sensitive; e, r and s are small.";
}

// The letter pair of a `grp` unit word at the column: its first column, or -1.
int pairAt(const LineWord& word, int column) {
    // Digits are skipped one by one and the rest is read as letter pairs. For the word "3AbCd"
    // starting at column 10, "Ab" covers 11 to 13 and "Cd" covers 13 to 15; column 13 picks "Ab"
    // because the end is inclusive. A trailing single letter never matches.
    for (std::size_t at = 0; at + 1 < word.text.size();) {
        if (std::isdigit(static_cast<unsigned char>(word.text[at]))) {
            ++at;
            continue;
        }
        const int start = word.start + static_cast<int>(at);
        if (column >= start && column <= start + 2) return static_cast<int>(at);
        at += 2;
    }
    return -1;
}

std::string slotHover(const SlotUse& use, const std::vector<const SlotLine*>& setting) {
    std::string text = "**" + std::string(slotKindName(use.kind)) + " " +
                       std::to_string(use.number) + "** (0 to " + std::to_string(kSlots - 1) +
                       ")";
    if (use.kind == SlotKind::timeEntry) {
        text += ": spawns group definition " + std::to_string(use.number);
    }
    if (setting.empty()) return text + "\n\nNo line sets it.";
    text += "\n";
    for (const SlotLine* line : setting) {
        text += "\n- " + place(*line) + ": `" + line->typed + "`";
    }
    return text;
}

// Every letter pair of `grp`: the second type C only with the vehicle C.
std::vector<Completion> unitCompletions(const std::string& word) {
    std::vector<Completion> found;
    for (const GroupLetter& second : secondTypeLetters()) {
        for (const GroupLetter& vehicle : vehicleLetters()) {
            // A pair where exactly one letter is C is skipped, so "CC" is offered while "Cx" and
            // "xC" are not.
            if ((second.letter == 'C') != (vehicle.letter == 'C')) continue;
            const std::string pair{second.letter, vehicle.letter};
            // This is a prefix test: an empty word matches every pair, and a word of three or more
            // characters matches none.
            if (pair.compare(0, word.size(), word) != 0) continue;
            found.push_back({pair, "second type " + std::to_string(second.id) + ", vehicle " +
                                       std::to_string(vehicle.id), pair});
        }
    }
    return found;
}

OutlineEntry::Kind outlineKind(const std::string& command, SlotKind kind) {
    // An `evnt` line is an event whatever slot kind it sets.
    if (command == "evnt") return OutlineEntry::Kind::event;
    if (kind == SlotKind::location) return OutlineEntry::Kind::location;
    if (kind == SlotKind::timeEntry) return OutlineEntry::Kind::timer;
    return OutlineEntry::Kind::group;
}

}  // namespace

const SlotLine* LanguageService::slotLineAt(Document& document, const fs::path& path, int line,
                                            int column, SlotUse& use) {
    // Only lines of the checked file itself count, and its editor line is numbered one below. The
    // first matching line decides: if the column is on no use there, the answer is null.
    for (const SlotLine& slotLine : slots(path, document)) {
        if (!slotLine.file.empty() || slotLine.number != line + 1) continue;
        const int index = useAt(slotLine, column);
        if (index < 0) return nullptr;
        use = slotLine.uses[static_cast<std::size_t>(index)];
        return &slotLine;
    }
    return nullptr;
}

std::optional<Hover> LanguageService::hover(const fs::path& path, int line, int column) {
    Document* document = find(path);
    if (document == nullptr) return std::nullopt;
    const std::string* text = lineOf(document->lines, line);
    if (text == nullptr) return std::nullopt;
    const std::vector<LineWord> words = lineWords(*text);
    const LineWord* word = wordAt(words, column);
    if (word == nullptr) return std::nullopt;
    const CommandHelp* entry = findCommandHelp(words[0].text);
    // The first word answers with the command's help; any other word goes on to slot and unit
    // lookups.
    if (word == &words[0]) {
        if (entry == nullptr) return std::nullopt;
        return Hover{{line, word->start, word->end}, commandHover(*entry)};
    }
    SlotUse use{};
    if (slotLineAt(*document, path, line, column, use) != nullptr) {
        // The order line + 1 is this line's own 1-based number, so lines loaded by it and resets
        // before it are taken into account.
        const auto& setting = settingLines(*document->slots, use.kind, use.number, line + 1);
        return Hover{{line, use.start, use.start + 1}, slotHover(use, setting)};
    }
    // The pointer difference is the word's index; unit pairs stand only from the third word on.
    if (words[0].text == "grp" && word - &words[0] >= 2) {
        const int at = pairAt(*word, column);
        if (at < 0) return std::nullopt;
        const auto index = static_cast<std::size_t>(at);
        return Hover{{line, word->start + at, word->start + at + 2},
                     unitHover(word->text[index], word->text[index + 1])};
    }
    return std::nullopt;
}

std::vector<Completion> LanguageService::completions(const fs::path& path, int line, int column) {
    Document* document = find(path);
    if (document == nullptr) return {};
    const std::string* text = lineOf(document->lines, line);
    if (text == nullptr) return {};
    // The column is clamped to the line's length, so a cursor past the end reads the whole line.
    const std::string before = text->substr(0, std::min<std::size_t>(column, text->size()));
    // With no blank before the cursor, npos + 1 wraps to 0: the whole prefix is the word and head
    // is empty.
    const std::size_t wordStart = before.find_last_of(" \t") + 1;
    const std::string word = before.substr(wordStart);
    const std::string head = before.substr(0, wordStart);
    std::vector<Completion> found;
    {
        // Command-file names are those of the document's game folder.
        const FolderScope scope(gameFolder(path));
        for (const std::string& name : consoleCompletions(head, word)) {
            // A blank is added after a completed name so typing goes on to the next word, but not
            // when the word already equals the name.
            const bool blank = blankAfterCompletion(head, word, name) && name != word;
            found.push_back({name, "", blank ? name + " " : name});
        }
    }
    if (!found.empty()) return found;
    const std::vector<LineWord> words = lineWords(head);
    if (words.size() >= 2 && words[0].text == "grp") return unitCompletions(word);
    // A slot's number: those the lines so far set, or where a line sets one, every number.
    const std::vector<SlotUse> uses = slotUses(head + "0");
    if (uses.empty() || uses.back().start != static_cast<int>(wordStart) || !word.empty()) {
        return found;
    }
    const SlotUse& use = uses.back();
    const std::vector<SlotLine>& lines = slots(path, *document);
    for (int slot = 0; slot < kSlots; ++slot) {
        // `line` is 0-based, so as a 1-based order it names the line above the cursor: only lines
        // before the line being typed count.
        const auto setting = settingLines(lines, use.kind, slot, line);
        // settingLines may return a later line as its fallback; the order test keeps that from
        // counting as set.
        const bool set = !setting.empty() && setting.front()->order <= line;
        // On a setting line every number is offered, with unset ones marked "not set yet"; on
        // other lines only numbers already set are offered.
        if (!set && !use.sets) continue;
        const std::string number = std::to_string(slot);
        // back() is the latest of the lines that set the slot.
        const std::string detail = set ? "set at " + place(*setting.back()) + ": " +
                                             setting.back()->typed
                                       : std::string("not set yet");
        found.push_back({number, detail, number + (use.sets ? " " : "")});
    }
    return found;
}

std::vector<FileSpan> LanguageService::definition(const fs::path& path, int line, int column) {
    Document* document = find(path);
    if (document == nullptr) return {};
    const std::string* text = lineOf(document->lines, line);
    if (text == nullptr) return {};
    // The file name is read from byte 5 on, and only a column from there leads to the file. A load
    // line never falls through to the slot lookup.
    if (isLoadLine(*text) && column >= 5) {
        const FolderScope scope(gameFolder(path));
        try {
            const fs::path file = commandFilePath(text->substr(5));
            std::error_code error;
            // A ScenarioError from the name, or a name that is no regular file, gives no location.
            if (fs::is_regular_file(file, error)) return {{file.generic_u8string(), {0, 0, 0}}};
        } catch (const ScenarioError&) {
        }
        return {};
    }
    SlotUse use{};
    if (slotLineAt(*document, path, line, column, use) == nullptr) return {};
    std::vector<FileSpan> spans;
    for (const SlotLine* setting :
         settingLines(*document->slots, use.kind, use.number, line + 1)) {
        spans.push_back(spanOf(*setting));
    }
    return spans;
}

std::vector<FileSpan> LanguageService::references(const fs::path& path, int line, int column) {
    Document* document = find(path);
    if (document == nullptr) return {};
    SlotUse use{};
    if (slotLineAt(*document, path, line, column, use) == nullptr) return {};
    std::vector<FileSpan> spans;
    // Every use of the same kind and number is listed, in checked and loaded lines alike. A `reset
    // grp` clear-all use is never listed, because useAt never picks a -1 use, so the numbers never
    // match.
    for (const SlotLine& other : *document->slots) {
        for (const SlotUse& each : other.uses) {
            if (each.kind != use.kind || each.number != use.number) continue;
            spans.push_back({other.file, {other.number - 1, each.start, each.start + 1}});
        }
    }
    return spans;
}

std::vector<OutlineEntry> LanguageService::outline(const fs::path& path) {
    Document* document = find(path);
    if (document == nullptr) return {};
    std::vector<OutlineEntry> entries;
    for (std::size_t i = 0; i < document->lines.size(); ++i) {
        const std::string& typed = document->lines[i];
        const TextSpan span{static_cast<int>(i), 0, static_cast<int>(typed.size())};
        const std::vector<LineWord> words = lineWords(typed);
        if (words.empty()) continue;
        const std::string& command = words[0].text;
        const std::vector<SlotUse> uses = slotUses(typed);
        // Only a line whose first use sets a slot is an entry of its own; a `spwn` or `reset` line
        // matches none of the branches and is left out.
        if (!uses.empty() && uses.front().sets) {
            const SlotUse& use = uses.front();
            entries.push_back({outlineKind(command, use.kind), typed,
                               std::string(slotKindName(use.kind)) + " " +
                                   std::to_string(use.number), span});
        } else if (command == "evnt") {
            entries.push_back({OutlineEntry::Kind::event, typed, "the event timer", span});
        } else if (command == "storm" || command == "meteor" || command == "vortex" ||
                   command == "quake") {
            entries.push_back({OutlineEntry::Kind::timer, typed, "the " + command + " schedule",
                               span});
        } else if (isLoadLine(typed)) {
            entries.push_back({OutlineEntry::Kind::load, typed, "runs a command file", span});
        }
    }
    return entries;
}

std::vector<Mend> LanguageService::mends(const fs::path& path, int firstLine, int lastLine) {
    Document* document = find(path);
    if (document == nullptr) return {};
    const Checked& checked = check(path, *document);
    std::vector<Mend> found;
    // The refused numbers are 1-based, while the requested range is 0-based and inclusive at both
    // ends.
    for (const int number : checked.refused) {
        const int index = number - 1;
        if (index < firstLine || index > lastLine) continue;
        const std::string* typed = lineOf(document->lines, index);
        if (typed == nullptr) continue;
        const std::string mended = mendedLine(*typed);
        // An empty result means no replacement is known for the line.
        if (mended.empty()) continue;
        if (!found.empty() && found.back().span.line == index) continue;  // reported twice
        found.push_back({"Change to \"" + mended + "\"",
                         {index, 0, static_cast<int>(typed->size())}, mended});
    }
    return found;
}

}  // namespace sim
