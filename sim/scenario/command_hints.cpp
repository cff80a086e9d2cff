// Choosing a hint for a report and filling it in; the guide's hint section.
#include "sim/scenario/command_hints.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>

#include "mission/core/save_region.h"
#include "sim/scenario/command_help.h"
#include "sim/text/region_bytes.h"

namespace sim {

namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Letters to add, drop or change to make one text of the other.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

// The vehicles of definition `slot` in the region.
int heldVehicles(const unsigned char* region, int slot) {
    const unsigned char* def = region + SIM_STATE_FIELD(groupDefs) + slot * sizeof(GroupDef);
    int total = 0;
    for (int i = 0; i < GroupDef::kSpecs && def[i * 3 + 2] != 0; ++i) total += def[i * 3 + 2];
    return total;
}

// What a placeholder stands for in this context; empty when the context cannot fill it.
std::string fill(const std::string& name, const LineContext& context) {
    const std::string command = context.words.empty() ? "" : context.words[0];
    if (name == "COMMAND") return command;
    if (name == "CLOSE") return command.empty() ? "" : closestCommand(command);
    if (name == "NAMES") return joined(namesActingAfter(command));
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
std::string guideWord(const std::string& name, const Hint& hint) {
    if (name == "NAMES" && *hint.command != '\0') {
        return joined(namesActingAfter(hint.command));
    }
    if (name == "COMMAND" && *hint.command != '\0') return hint.command;
    if (name == "CLOSE") return "NAME";
    if (name == "SLOT") return "N";
    return name;
}

}  // namespace

std::string closestCommand(const std::string& typed) {
    std::string best;
    std::size_t bestDistance = 3;  // more than two slips is another word
    for (const CommandHelp& entry : chatCommands()) {
        const std::size_t distance = lower(typed) == entry.name ? 0 : editDistance(typed, entry.name);
        // A slip of two letters in a name of three is a guess, not a near miss.
        if (distance < bestDistance && distance * 2 < std::strlen(entry.name)) {
            best = entry.name;
            bestDistance = distance;
        }
    }
    return best;
}

std::string hintFor(const LineContext& context, const std::string& report) {
    const std::string command = context.words.empty() ? "" : context.words[0];
    for (const Hint& hint : hints()) {
        if (report != hint.report) continue;
        if (*hint.command != '\0' && command != hint.command) continue;
        if (hint.applies != nullptr && !hint.applies(context)) continue;
        const std::string text =
            filledText(hint.text, [&](const std::string& name) { return fill(name, context); });
        if (!text.empty()) return text;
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
    for (const Hint& hint : hints()) {
        out << "| " << (*hint.command != '\0' ? "`" + std::string(hint.command) + "`" : "any")
            << " | \"" << hint.report << "\" | " << (*hint.when != '\0' ? hint.when : "-")
            << " | `# "
            << filledText(hint.text, [&](const std::string& name) { return guideWord(name, hint); })
            << "` |\n";
    }
    out << "\n";
    return out.str();
}

}  // namespace sim
