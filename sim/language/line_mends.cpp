#include "sim/language/line_mends.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "sim/game/unit_kinds.h"
#include "sim/language/command_slots.h"
#include "sim/scenario/command_hints.h"

namespace sim {

namespace {

bool known(const std::vector<GroupLetter>& table, char letter) {
    return std::any_of(table.begin(), table.end(),
                       [&](const GroupLetter& entry) { return entry.letter == letter; });
}

// The second type C goes only with the vehicle C, and the other way round.
bool unitPair(char second, char vehicle) {
    return known(secondTypeLetters(), second) && known(vehicleLetters(), vehicle) &&
           (second == 'C') == (vehicle == 'C');
}

char otherCase(char c) {
    const auto u = static_cast<unsigned char>(c);
    return static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
}

// The one unit pair the two letters were meant as: as typed, else with the case of a letter
// that names nothing changed, else swapped; empty when none or more than one fits.
std::string mendedPair(char first, char second) {
    if (unitPair(first, second)) return {first, second};
    std::vector<std::string> fits;
    for (const auto& [a, b] : {std::pair{first, second}, std::pair{second, first}}) {
        for (const char x : {a, otherCase(a)}) {
            for (const char y : {b, otherCase(b)}) {
                const std::string pair{x, y};
                if (unitPair(x, y) && std::find(fits.begin(), fits.end(), pair) == fits.end()) {
                    fits.push_back(pair);
                }
            }
        }
    }
    return fits.size() == 1 ? fits.front() : "";
}

// The unit entries of a `grp` line after its number, each pair mended; empty when one has no
// sure mend or the text is no list of letter pairs and counts.
std::string mendedUnits(const std::string& units) {
    std::string mended;
    for (std::size_t at = 0; at < units.size();) {
        if (units[at] == ' ') {
            mended += units[at++];
            continue;
        }
        if (at + 1 >= units.size() || !std::isalpha(static_cast<unsigned char>(units[at])) ||
            !std::isalpha(static_cast<unsigned char>(units[at + 1]))) {
            return "";
        }
        const std::string pair = mendedPair(units[at], units[at + 1]);
        if (pair.empty()) return "";
        mended += pair;
        at += 2;
        while (at < units.size() && (units[at] == ' ' || std::isdigit(static_cast<unsigned char>(units[at])))) {
            mended += units[at++];
        }
    }
    return mended;
}

}  // namespace

std::string mendedLine(const std::string& typed) {
    const std::vector<LineWord> words = lineWords(typed);
    if (words.empty()) return "";
    const std::string& command = words[0].text;
    const std::string close = closestCommand(command);
    if (!close.empty() && close != command) {
        return typed.substr(0, static_cast<std::size_t>(words[0].start)) + close +
               typed.substr(static_cast<std::size_t>(words[0].end));
    }
    if (command == "grp" && words.size() > 2) {
        const auto from = static_cast<std::size_t>(words[2].start);
        const std::string units = mendedUnits(typed.substr(from));
        if (!units.empty() && units != typed.substr(from)) return typed.substr(0, from) + units;
    }
    if (command == "time" && words.size() == 5 && words[4].text == "r") {
        return typed.substr(0, static_cast<std::size_t>(words[4].start)) + "R" +
               typed.substr(static_cast<std::size_t>(words[4].end));
    }
    return "";
}

}  // namespace sim
