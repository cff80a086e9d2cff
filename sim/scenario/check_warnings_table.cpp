// The table of warnings and the check of each. A check sees only lines the module accepted, so
// it may take the line's form as given.
#include "sim/scenario/check_warnings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>
#include <vector>

#include "mission/core/save_region.h"
#include "sim/map/map_scene.h"
#include "sim/scenario/scenario_syntax.h"
#include "sim/text/region_bytes.h"
#include "sim/text/typed_position.h"

namespace sim {

namespace {

// The module raises any shorter delay to this.
constexpr long long kShortestDelay = 100;

// Only a space or a tab counts, and empty text ends with neither.
bool endsWithBlank(const std::string& text) {
    return !text.empty() && (text.back() == ' ' || text.back() == '\t');
}

// Reads words[0] unchecked; warningsFor only calls the checks for a line that has words.
bool isCommand(const LineContext& c, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* name) { return c.words[0] == name; });
}

// The cast to unsigned char keeps std::isdigit defined for bytes above 127, such as those of UTF-8
// text.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A plain decimal number as the module reads it; -1 for anything else or one too long.
long long number(const std::string& text) {
    // Twelve digits at most keep std::stoll well inside long long, so it never throws here; an
    // empty text, a sign or any other character gives -1.
    if (text.empty() || text.size() > 12 ||
        !std::all_of(text.begin(), text.end(), isDigit)) {
        return -1;
    }
    return std::stoll(text);
}

std::string trailingBlank(const LineContext& c) {
    // The blank is looked for in the typed line, because splitting into words drops it; a noop
    // line never warns.
    if (!endsWithBlank(c.typed) || c.words[0] == "noop") return "";
    if (c.words[0] == "file") {
        // substr(5) skips "file " and keeps the rest with its blanks: "file mine " gives the name
        // "mine ", shown as fl_file/mine .txt.
        const std::string name = c.typed.substr(5);
        return "the file name ends with a blank: this chooses fl_file/" + name + ".txt, which load " +
               std::string(trimBlanks(name)) + " does not find";
    }
    // Exactly two words followed by a blank, as in "save X ", is the case of a missing slot digit.
    if (isCommand(c, {"reset", "save", "start", "stop"}) && c.words.size() == 2) {
        return "a blank after " + c.words[1] + " but no slot digit: " + c.words[0] +
               " acts on every slot of " + c.words[1];
    }
    return "the line ends with a blank";
}

// Every "X,Y" in a line (digits, a comma, any blanks, digits), left to right, as its two numbers'
// digits. A scan of its own: a regular expression would add a fifth to the WebAssembly engine.
std::vector<std::pair<std::string, std::string>> typedPairs(const std::string& line) {
    // A digit run, a comma directly after it, any spaces, and a second digit run make one pair,
    // and the scan resumes after that pair; otherwise it resumes at the end of the first run. "loc
    // 0 300,20" yields only ("300","20"), and "1,2,3" yields ("1","2") while the 3 stands alone.
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t i = 0;
    const auto digitsFrom = [&](std::size_t from) {
        std::size_t end = from;
        while (end < line.size() && isDigit(line[end])) ++end;
        return end;
    };
    while (i < line.size()) {
        if (!isDigit(line[i])) {
            ++i;
            continue;
        }
        const std::size_t xEnd = digitsFrom(i);
        std::size_t yStart = xEnd + 1;
        if (xEnd < line.size() && line[xEnd] == ',') {
            while (yStart < line.size() && line[yStart] == ' ') ++yStart;
            const std::size_t yEnd = digitsFrom(yStart);
            // A comma with no digits after it, as in "5,x", makes no pair.
            if (yEnd > yStart) {
                pairs.emplace_back(line.substr(i, xEnd - i), line.substr(yStart, yEnd - yStart));
                i = yEnd;
                continue;
            }
        }
        i = xEnd;
    }
    return pairs;
}

std::string offMap(const LineContext& c) {
    if (!isCommand(c, {"loc", "storm", "vortex", "quake", "meteor"})) return "";
    // Each pair becomes a tile through hostX and hostY and is tested against kLevelMap; only
    // positions off that map are reported.
    const bool spawnLocation = c.words[0] == "loc";
    // A weight of 0 clears the location: its position does not matter.
    if (spawnLocation && c.words.size() > 3 && number(c.words.back()) == 0) return "";
    std::string found;
    for (const auto& [xDigits, yDigits] : typedPairs(c.typed)) {
        const long long x = number(xDigits);
        const long long y = number(yDigits);
        // The module took the line, so both fit its 32-bit numbers.
        const std::int32_t tileX = hostX(static_cast<std::int32_t>(x));
        const std::int32_t tileY = hostY(static_cast<std::int32_t>(y));
        // number gives -1 for a run of more than 12 digits, so such pairs are skipped, as are
        // those on the map.
        if (x < 0 || y < 0 || kLevelMap.contains(tileX, tileY)) continue;
        // A loc position is shown in the typed form; a strike position is shown in
        // typedPositionWithTile's form.
        const std::string place =
            spawnLocation ? typedPosition(tileX, tileY) : typedPositionWithTile(tileX, tileY);
        // Several off-map pairs are joined with "; ", so one warning line carries them all.
        found += (found.empty() ? "" : "; ") + std::string("position ") + place + " is off the map";
    }
    return found;
}

// The delays of `time I D[,M] ...` or `evnt D[,M]`.
bool delays(const LineContext& c, long long& first, long long& second) {
    // A missing word leaves text empty, and the function answers false.
    std::string text;
    if (c.words[0] == "time" && c.words.size() > 2) text = c.words[2];
    if (c.words[0] == "evnt" && c.words.size() > 1) text = c.words[1];
    if (text.empty()) return false;
    const std::size_t comma = text.find(',');
    // substr(0, npos) takes the whole word when it has no comma; second stays -1 then, or when its
    // part is not plain digits.
    first = number(text.substr(0, comma));
    second = comma == std::string::npos ? -1 : number(text.substr(comma + 1));
    // A first delay that is not plain digits (-1) means no delays, so neither delay check fires.
    return first >= 0;
}

std::string shortDelay(const LineContext& c) {
    long long first = 0;
    long long second = 0;
    // "time 1 50 1" gives first 50, below 100, and so "a delay of 50 is raised to 100".
    if (!delays(c, first, second) || first >= kShortestDelay) return "";
    return "a delay of " + std::to_string(first) + " is raised to 100";
}

std::string maxDropped(const LineContext& c) {
    long long first = 0;
    long long second = 0;
    // The lower delay is raised to 100 before the comparison: "500,400" warns (400 is not above
    // 500), "50,90" warns (90 is not above 100), "50,150" does not, and a missing upper delay (-1)
    // never does.
    if (!delays(c, first, second) || second < 0 || second > std::max(first, kShortestDelay)) {
        return "";
    }
    return "the upper delay " + std::to_string(second) + " is not above " +
           std::to_string(std::max(first, kShortestDelay)) + " and is dropped: the delay is fixed";
}

std::string unsetLocation(const LineContext& c) {
    // Needs the console state; each digit after the first " c" in the typed line is taken as one
    // location number, so "meteor c9" tests location 9.
    if (c.region == nullptr || !isCommand(c, {"storm", "vortex", "quake", "meteor"})) return "";
    const std::size_t form = c.typed.find(" c");
    if (form == std::string::npos) return "";
    std::string found;
    for (std::size_t i = form + 2; i < c.typed.size(); ++i) {
        const char digit = c.typed[i];
        if (!isDigit(digit)) continue;
        // A location with weight 0 is unset, so its strike lands on tile 0,0.
        if (locationWeight(c.region, digit - '0') != 0) continue;
        found += (found.empty() ? "" : "; ") + std::string("location ") + digit +
                 " is not set: it strikes " + typedPositionWithTile(0, 0) + ", off the map";
    }
    return found;
}

std::string idleKill(const LineContext& c) {
    if (c.region == nullptr || c.words[0] != "kill") return "";
    // The live count comes from the saved fight-group count; in the all-zero region of a guide
    // example it is 0, so "kill" draws "... 0 are now".
    const int live = *partAt(c.region, saved::kFightGroupCount);
    if (live >= kFightGroups) return "";
    return "kill acts only when all 30 fight-group slots are taken; " + std::to_string(live) +
           " are now";
}

std::string emptyDefinition(const LineContext& c) {
    // A time entry's definition may still be filled before it fires: only spwn is sure.
    if (c.region == nullptr || c.words.size() < 2 || c.words[0] != "spwn") return "";
    std::string slots;
    // The words after spwn are joined, so "spwn 3 4" and "spwn 34" both test definitions 3 and 4;
    // any non-digit character cancels the whole warning.
    for (std::size_t i = 1; i < c.words.size(); ++i) slots += c.words[i];
    std::string found;
    for (char digit : slots) {
        if (!isDigit(digit)) return "";
        if (!definitionEmpty(c.region, digit - '0')) continue;
        found += (found.empty() ? "" : "; ") + std::string("group definition ") + digit +
                 " is empty: its spawn makes an empty group";
    }
    return found;
}

std::string byteOrderMark(const LineContext& c) {
    // Depends only on the flag the caller sets for the first line of a file that starts with the
    // mark.
    if (!c.afterByteOrderMark) return "";
    return "the file starts with a byte-order mark (as Notepad saves UTF-8): load skips it, "
           "earlier builds of the mission refuse the first line for it";
}

}  // namespace

const std::vector<CheckWarning>& checkWarnings() {
    // Table order is both the order of warnings on a line and the order of the guide's sections.
    // Only empty-definition has a setup ("loc 0 10,20"), so its example is checked against the
    // region after that line; only bom's example is marked as following a byte-order mark.
    static const std::vector<CheckWarning> table = {
        {"trailing-blank",
         "A blank at the end of a line the game takes anyway: in a file name it becomes part of "
         "the name, after a module name of reset, save, start or stop it means every slot.",
         "file mine ", "Take the blank away.", trailingBlank},
        {"off-map",
         "A spawn location or a strike at a position outside the map (typed 0 to 255 both "
         "ways): enemies appear, or disasters strike, where no one plays.",
         "loc 0 300,20", "Give a position on the map, such as loc 0 10,20.", offMap},
        {"short-delay", "A delay below 100 in time or evnt: the game raises it to 100.",
         "time 1 50 1", "Write the delay the game will use, 100 or more.", shortDelay},
        {"max-dropped",
         "An upper delay that is not above the lower one (after raising it to 100): the game "
         "drops it and keeps a fixed delay.",
         "time 1 500,400 1 R", "Make the upper delay the larger one: time 1 400,500 1 R.",
         maxDropped},
        {"unset-location",
         "A disaster at spawn location cI that was never set: it strikes the game's tile 0,0, "
         "off the map.",
         "meteor c9", "Set the location first (loc 9 X,Y), or give a typed position.",
         unsetLocation},
        {"idle-kill", "kill while fewer than 30 fight groups live: it does nothing.", "kill",
         "Leave the line out; kill makes room only in a full table.", idleKill},
        {"empty-definition",
         "A spawn of a group definition that holds no vehicle: it makes an empty group.",
         "spwn 3", "Fill the definition first (grp 3 LP3), or spawn another one.",
         emptyDefinition, false, "loc 0 10,20"},
        {"bom",
         "A command file that starts with a byte-order mark, as Notepad and other Windows "
         "editors may save UTF-8. This mission skips the mark; earlier builds refused the "
         "file's first line for it (\"Invalid module name\").",
         "grp 0 LP3", "To share the file with players of earlier builds, save it as ANSI, or "
         "as UTF-8 without a byte-order mark.", byteOrderMark, true},
    };
    return table;
}

}  // namespace sim
