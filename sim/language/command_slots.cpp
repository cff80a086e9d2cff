/*
 * Works out which digits of command lines name slots (group definitions, spawn locations, time
 * entries), and which lines set them. lineWords splits a line at blanks and records byte columns.
 * slotUses reads one line's command word to decide the slot kind and whether each digit sets, uses
 * or clears a slot. slotLines applies slotUses to the checked file and, through walkLoad, to the
 * lines of the files its `load` lines run, tagging each with the checked line it ran at.
 * settingLines replays those uses in order for one slot, and useAt maps an editor column to a use.
 */
#include "sim/language/command_slots.h"

#include <algorithm>
#include <cctype>

#include "sim/console/timer_lines.h"

namespace sim {

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The kind of slot a module name stands for in `reset`, `start` and `stop` lines.
bool kindNamed(const std::string& module, SlotKind& kind) {
    // Only these three module names map to a kind; any other name leaves `kind` untouched and
    // returns false.
    if (module == "grp") kind = SlotKind::definition;
    else if (module == "loc") kind = SlotKind::location;
    else if (module == "time") kind = SlotKind::timeEntry;
    else return false;
    return true;
}

// Each digit of the words from `first` on, a slot of `kind` each.
void eachDigit(const std::vector<LineWord>& words, std::size_t first, SlotKind kind,
               bool clears, std::vector<SlotUse>& uses) {
    for (std::size_t i = first; i < words.size(); ++i) {
        for (std::size_t k = 0; k < words[i].text.size(); ++k) {
            if (!isDigit(words[i].text[k])) continue;
            // Every digit character counts on its own, so a word "31" yields slots 3 and 1 at
            // consecutive columns, and any other characters are skipped. These uses never set a
            // slot.
            uses.push_back({kind, words[i].text[k] - '0', words[i].start + static_cast<int>(k),
                            false, clears});
        }
    }
}

}  // namespace

std::vector<LineWord> lineWords(const std::string& line) {
    std::vector<LineWord> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        // For the last word find_first_of gives npos, and min clamps that to the line's end.
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back({line.substr(start, end - start), static_cast<int>(start),
                         static_cast<int>(end)});
        at = end;
    }
    return words;
}

const char* slotKindName(SlotKind kind) {
    switch (kind) {
        case SlotKind::definition: return "group definition";
        case SlotKind::location: return "spawn location";
        case SlotKind::timeEntry: return "time entry";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

std::vector<SlotUse> slotUses(const std::string& line) {
    const std::vector<LineWord> words = lineWords(line);
    std::vector<SlotUse> uses;
    // A line of fewer than two words names no slot.
    if (words.size() < 2) return uses;
    const std::string& command = words[0].text;
    const LineWord& first = words[1];
    const bool oneDigit = first.text.size() == 1 && isDigit(first.text[0]);
    SlotKind kind;
    // A setting line needs exactly one digit as its second word: `grp 3` sets definition 3, while
    // `grp 12` matches no branch below and yields no use.
    if (oneDigit && kindNamed(command, kind)) {
        uses.push_back({kind, first.text[0] - '0', first.start, true, false});
    } else if (command == "spwn") {
        eachDigit(words, 1, SlotKind::definition, false, uses);
    } else if ((command == "reset" || command == "start" || command == "stop") &&
               kindNamed(first.text, kind)) {
        const bool clears = command == "reset";
        // `reset grp` alone clears every definition: slot -1 stands for them all.
        if (words.size() == 2 && clears) uses.push_back({kind, -1, first.start, false, true});
        // Digits come from the third word on: for `reset` they clear, for `start` and `stop` they
        // only use.
        eachDigit(words, 2, kind, clears, uses);
    }
    return uses;
}

std::vector<SlotLine> slotLines(const std::vector<std::string>& lines,
                                const std::vector<int>& refused) {
    std::vector<SlotLine> found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string& typed = lines[i];
        std::vector<SlotUse> uses = slotUses(typed);
        if (std::find(refused.begin(), refused.end(), number) != refused.end()) {
            // A refused line names its slots but changes none, and runs no file.
            for (SlotUse& use : uses) use.sets = use.clears = false;
            if (!uses.empty()) found.push_back({"", number, typed, number, std::move(uses)});
            continue;
        }
        // The line's own uses are pushed before the lines of the files it loads, which keeps
        // `found` in running order.
        if (!uses.empty()) found.push_back({"", number, typed, number, std::move(uses)});
        // Each loaded line is recorded with its own file and number, but with the `load` line's
        // `number` as its order, so everything a load runs counts as happening at that line.
        walkLoad(typed, number, [&](const std::vector<FileLine>& path) {
            const FileLine& line = path.back();
            if (std::vector<SlotUse> uses = slotUses(line.typed); !uses.empty()) {
                found.push_back({line.file, line.number, line.typed, number, std::move(uses)});
            }
        });
    }
    return found;
}

int useAt(const SlotLine& line, int column) {
    for (std::size_t i = 0; i < line.uses.size(); ++i) {
        const SlotUse& use = line.uses[i];
        // A clear-all use (number -1) has no digit to point at and is skipped. A digit at column 4
        // matches columns 4 and 5, so a cursor just after the digit still finds it.
        if (use.number >= 0 && column >= use.start && column <= use.start + 1) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<const SlotLine*> settingLines(const std::vector<SlotLine>& lines, SlotKind kind,
                                          int slot, int order) {
    std::vector<const SlotLine*> setting;
    const SlotLine* later = nullptr;
    for (const SlotLine& line : lines) {
        for (const SlotUse& use : line.uses) {
            // A clear-all use matches every slot number.
            if (use.kind != kind || (use.number != slot && use.number != -1)) continue;
            // Lines that run after `order` cannot affect it, but the first one that sets the slot
            // is kept as a fallback.
            if (line.order > order) {
                if (use.sets && later == nullptr) later = &line;
            } else if (use.clears) {
                // A reset line's own number names what it clears.
                if (line.order < order) setting.clear();
            } else if (use.sets) {
                setting.push_back(&line);
            }
        }
    }
    // A number used before any line sets it leads to the first line that does.
    if (setting.empty() && later != nullptr) setting.push_back(later);
    return setting;
}

}  // namespace sim
