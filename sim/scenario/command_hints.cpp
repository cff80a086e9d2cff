// Choosing a hint for a report and filling it in; the guide's hint section.
#include "sim/scenario/command_hints.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <sstream>

#include "mission/core/save_region.h"
#include "sim/scenario/command_help.h"
#include "sim/game/unit_kinds.h"
#include "sim/game/world.h"
#include "sim/text/region_bytes.h"

namespace sim {

namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Letters to add, drop, change or swap with their neighbour to make one text of the other.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                                d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

// The first slot digit typed twice in a line of spwn, reset, save, start or stop; empty when
// none is, or the slots are not all digits.
std::string repeatedSlot(const LineContext& context) {
    const std::string command = context.words.empty() ? "" : context.words[0];
    const std::size_t first = command == "spwn" ? 1 : namesActingAfter(command).empty() ? 0 : 2;
    if (first == 0) return "";
    std::string seen;
    for (std::size_t i = first; i < context.words.size(); ++i) {
        for (char digit : context.words[i]) {
            if (!std::isdigit(static_cast<unsigned char>(digit))) return "";
            if (seen.find(digit) != std::string::npos) return std::string(1, digit);
            seen += digit;
        }
    }
    return "";
}

// The first unit entry of a grp line whose letters name no unit ("ZZ"): its first letter no
// second type, or its second no vehicle; empty when every pair is known.
std::string unknownPair(const LineContext& context) {
    if (context.words.empty() || context.words[0] != "grp") return "";
    std::string entries;
    for (std::size_t i = 2; i < context.words.size(); ++i) entries += context.words[i];
    const auto known = [](const std::vector<GroupLetter>& letters, char letter) {
        return std::any_of(letters.begin(), letters.end(),
                           [&](const GroupLetter& known) { return known.letter == letter; });
    };
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        const bool startsEntry = i == 0 || std::isdigit(static_cast<unsigned char>(entries[i - 1]));
        const char second = entries[i];
        const char vehicle = entries[i + 1];
        if (!startsEntry || !std::isalpha(static_cast<unsigned char>(second)) ||
            !std::isalpha(static_cast<unsigned char>(vehicle))) {
            continue;
        }
        if (!known(secondTypeLetters(), second) || !known(vehicleLetters(), vehicle)) {
            return std::string{second, vehicle};
        }
    }
    return "";
}

// "the weight 999 is out of range: it takes 0 to 255"; empty when every number of the line
// is within its range or cannot be read.
std::string outOfRange(const LineContext& context) {
    const CommandHelp* command =
        context.words.empty() ? nullptr : findCommandHelp(context.words[0]);
    if (command == nullptr) return "";
    for (const NumberSlot& range : command->numbers) {
        if (range.word >= context.words.size()) continue;
        const std::string& word = context.words[range.word];
        std::size_t start = 0;
        while (start <= word.size()) {
            const std::size_t end = std::min(word.find(',', start), word.size());
            const std::string part = word.substr(start, end - start);
            const bool negative = part.size() > 1 && part[0] == '-';
            const bool digits = !part.empty() &&
                std::all_of(part.begin() + (negative ? 1 : 0), part.end(),
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
            if (digits && (negative || (range.max >= 0 && (part.size() > 18 ||
                                                           std::stoll(part) > range.max)))) {
                return std::string(range.what) + " " + word + " is out of range: " +
                       (range.max >= 0 ? "it takes 0 to " + std::to_string(range.max)
                                       : "no number is negative");
            }
            start = end + 1;
        }
    }
    return "";
}

// "27 of them hold vehicles": the fight groups with a vehicle left in them.
std::string holdingGroups(const World& world) {
    long long holding = 0;
    for (const auto& entry : world.groups) {
        const std::set<int>& members = entry.second.members;
        holding += std::any_of(members.begin(), members.end(), [&](int unit) {
            const auto found = world.units.find(unit);
            return found != world.units.end() &&
                   unitCategory(found->second.type) == UnitCategory::vehicle;
        });
    }
    return std::to_string(holding) +
           (holding == 1 ? " of them holds vehicles" : " of them hold vehicles");
}

// What a placeholder stands for in this context; empty when the context cannot fill it.
std::string fill(const std::string& name, const LineContext& context) {
    const std::string command = context.words.empty() ? "" : context.words[0];
    if (name == "COMMAND") return command;
    if (name == "CLOSE") return command.empty() ? "" : closestCommand(command);
    if (name == "NAMES") return joined(namesActingAfter(command));
    if (name == "COUNT") return std::to_string(chatCommands().size());
    if (name == "TWICE") return repeatedSlot(context);
    if (name == "PAIR") return unknownPair(context);
    if (name == "HOLDING") return context.world != nullptr ? holdingGroups(*context.world) : "";
    if (name == "RANGE") return outOfRange(context);
    const bool hasSlot = context.words.size() > 1 && context.words[1].size() == 1 &&
                         std::isdigit(static_cast<unsigned char>(context.words[1][0]));
    if (name == "SLOT") return hasSlot ? context.words[1] : "";
    if (name == "HELD" && hasSlot && context.region != nullptr) {
        return std::to_string(heldVehicles(context.region, context.words[1][0] - '0'));
    }
    return "";
}

// The hint text with its placeholders filled by `value`; empty when one stays unfilled.
template <typename Value>
std::string filledText(const char* text, Value value) {
    std::string result;
    for (const char* c = text; *c != '\0'; ++c) {
        const char* end = *c == '{' ? std::strchr(c, '}') : nullptr;
        if (end == nullptr) {
            result += *c;
            continue;
        }
        const std::string filled = value(std::string(c + 1, end));
        if (filled.empty()) return "";
        result += filled;
        c = end;
    }
    return result;
}

// How the guide shows a placeholder: what a player would put there.
std::string guideWord(const std::string& name, const std::string& command) {
    if (name == "NAMES" && !command.empty()) return joined(namesActingAfter(command));
    if (name == "COMMAND" && !command.empty()) return command;
    if (name == "CLOSE") return "NAME";
    if (name == "COUNT") return std::to_string(chatCommands().size());
    if (name == "SLOT" || name == "TWICE") return "N";
    if (name == "PAIR") return "XY";
    if (name == "HOLDING") return "N of them hold vehicles";
    if (name == "RANGE") return "the weight 256 is out of range: it takes 0 to 255";
    return name;
}

}  // namespace

std::string closestName(const std::string& typed, const std::vector<std::string>& names) {
    std::string best;
    std::size_t bestDistance = 3;  // more than two slips is another word
    for (const std::string& name : names) {
        const std::size_t distance = lower(typed) == name ? 0 : editDistance(typed, name);
        // A slip of two letters in a name of three is a guess, not a near miss.
        if (distance < bestDistance && distance * 2 < name.size()) {
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}

std::string closestCommand(const std::string& typed) {
    std::vector<std::string> names;
    for (const CommandHelp& entry : chatCommands()) names.push_back(entry.name);
    return closestName(typed, names);
}

std::string hintFor(const LineContext& context, const std::string& report) {
    const std::string command = context.words.empty() ? "" : context.words[0];
    // The hint of a row that fits, or "".
    const auto fitting = [&](const Hint& hint) -> std::string {
        if (report != hint.report) return "";
        if (*hint.command != '\0' && command != hint.command) return "";
        if (hint.applies != nullptr && !hint.applies(context)) return "";
        return filledText(hint.text,
                          [&](const std::string& name) { return fill(name, context); });
    };
    for (const Hint& hint : hints()) {
        if (*hint.report != '\0') {
            const std::string text = fitting(hint);
            if (!text.empty()) return text;
            continue;
        }
        const CommandHelp* own = command.empty() ? nullptr : findCommandHelp(command);
        if (own == nullptr) continue;
        for (const Hint& ownHint : own->hints) {
            const std::string text = fitting(ownHint);
            if (!text.empty()) return text;
        }
    }
    return "";
}

std::string hintsReference() {
    std::ostringstream out;
    out << "## Hints after a refused line\n\n"
           "In the console, with `--explain` in scripts and in `--check`, each refused line is "
           "followed by a hint: the first row below that fits the command, the report and the "
           "state the line met.\n\n"
           "| command | report | when | hint |\n|---|---|---|---|\n";
    const auto row = [&](const Hint& hint, const std::string& command) {
        out << "| " << (!command.empty() ? "`" + command + "`" : "any") << " | \""
            << hint.report << "\" | " << (*hint.when != '\0' ? hint.when : "-") << " | `# "
            << filledText(hint.text,
                          [&](const std::string& name) { return guideWord(name, command); })
            << "` |\n";
    };
    for (const Hint& hint : hints()) {
        if (*hint.report != '\0') {
            row(hint, hint.command);
            continue;
        }
        for (const CommandHelp& command : chatCommands()) {
            for (const Hint& own : command.hints) row(own, command.name);
        }
    }
    out << "\n";
    return out.str();
}

}  // namespace sim
