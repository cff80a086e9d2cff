// The table of hints. The reports are the module's own texts; each hint says in one line what
// most likely went wrong and what to type instead.
#include "sim/scenario/command_hints.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "mission/core/save_region.h"
#include "sim/scenario/module_reports.h"
#include "sim/text/region_bytes.h"

namespace sim {

namespace {

bool emptyLine(const LineContext& c) {
    return c.typed.empty();
}
bool asksForHelp(const LineContext& c) {
    return c.typed == "help" || c.typed == "?";
}
bool asksToQuit(const LineContext& c) {
    return c.typed == "quit" || c.typed == "exit";
}
bool leadingBlank(const LineContext& c) {
    return !c.typed.empty() && (c.typed[0] == ' ' || c.typed[0] == '\t');
}
bool trailingBlank(const LineContext& c) {
    return !c.typed.empty() && (c.typed.back() == ' ' || c.typed.back() == '\t');
}
bool nameIsClose(const LineContext& c) {
    return !c.words.empty() && !closestCommand(c.words[0]).empty();
}
bool command(const LineContext& c, const char* name) {
    return !c.words.empty() && c.words[0] == name;
}
// The unit entries of a grp line, blanks taken out: "LP3AT2".
std::string unitEntries(const LineContext& c) {
    std::string entries;
    for (std::size_t i = 2; i < c.words.size(); ++i) entries += c.words[i];
    return entries;
}
bool smallUnitLetters(const LineContext& c) {
    const std::string entries = unitEntries(c);
    return command(c, "grp") && std::any_of(entries.begin(), entries.end(), [](char letter) {
               return std::islower(static_cast<unsigned char>(letter));
           });
}
// An entry that pairs C with another letter: C goes only with C, either way round.
bool cWithAnother(const LineContext& c) {
    const std::string entries = unitEntries(c);
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        const bool startsEntry = i == 0 || std::isdigit(static_cast<unsigned char>(entries[i - 1]));
        const char second = entries[i];
        const char vehicle = entries[i + 1];
        if (startsEntry && std::isupper(static_cast<unsigned char>(second)) &&
            std::isupper(static_cast<unsigned char>(vehicle)) &&
            (second == 'C') != (vehicle == 'C')) {
            return true;
        }
    }
    return false;
}
bool smallRepeat(const LineContext& c) {
    return command(c, "time") && c.words.back() == "r";
}
bool slotAfterDisaster(const LineContext& c) {
    if (!(command(c, "start") || command(c, "stop")) || c.words.size() < 3) return false;
    for (const char* disaster : {"storm", "vortex", "quake", "meteor"}) {
        if (c.words[1] == disaster) return true;
    }
    return false;
}
bool fightGroupsFull(const LineContext& c) {
    return c.region != nullptr && *partAt(c.region, saved::kFightGroupCount) >= kFightGroups;
}
bool raisedByTimer(const LineContext& c) {
    return !c.timer.empty();
}
bool noFileChosen(const LineContext& c) {
    return !c.fileChosen;
}
bool noCommandFolder(const LineContext&) {
    std::error_code error;
    return !std::filesystem::is_directory("fl_file", error);
}

}  // namespace

const std::vector<Hint>& hints() {
    static const std::vector<Hint> table = {
        {"", kModuleName, "the line is empty", emptyLine,
         "an empty line is no command (noop TEXT is the comment of command files)"},
        {"", kModuleName, "help or ?", asksForHelp,
         "the chat has no help: :help lists the {COUNT} commands, the guide explains them"},
        {"", kModuleName, "quit or exit", asksToQuit,
         "the chat cannot end the console: :quit ends it, as the end of the input does"},
        {"", kModuleName, "the line starts with a blank", leadingBlank,
         "the line starts with a blank: the command's name comes first"},
        {"", kModuleName, "a name close to a command", nameIsClose, "did you mean {CLOSE}?"},
        {"", kModuleName, "", nullptr,
         "no command of that name: :help lists the {COUNT} names, all in small letters"},
        {"", kParameterList, "the line ends with a blank", trailingBlank,
         "the line ends with a blank: nothing may follow the last argument"},
        {"grp", kParameterList, "small unit letters", smallUnitLetters,
         "unit letters are capitals: LP3, not lp3 (:help grp lists them)"},
        {"grp", kParameterList, "C paired with another letter", cWithAnother,
         "C pairs only with C (CC1): :help grp lists the pairs"},
        {"grp", kParameterList, "letters that name no unit", nullptr,
         "{PAIR} names no unit: the first letter is a second type, the second a vehicle "
         "(:help grp lists them)"},
        {"time", kParameterList, "a small r at the end", smallRepeat,
         "repeat is a capital R: time I DELAY FLAG R"},
        {"", kParameterList, "a slot after a disaster's name", slotAfterDisaster,
         "a disaster schedule takes no slot: {COMMAND} and the disaster's name switch it "
         "as a whole"},
        {"", kParameterList, "a slot typed twice", nullptr,
         "slot {TWICE} is typed twice: name each slot once"},
        {"", kParameterList, "", nullptr,
         "a part is missing or a character stands where {COMMAND} takes none: :help {COMMAND} "
         "shows its forms"},
        {"", kInsufficient, "", nullptr,
         "{COMMAND} needs more: :help {COMMAND} shows its forms"},
        {"", kParameter, "a number the command reads", nullptr, "{RANGE}"},
        {"", kParameter, "", nullptr,
         "a number or letter is out of range: :help {COMMAND} shows what each takes"},
        {"grp", "Logic error: Buffer overflow", "", nullptr,
         "definition {SLOT} holds {HELD} vehicles and takes at most 32: reset grp {SLOT} "
         "starts it afresh"},
        {"", "Logic error: Buffer overflow", "a timer's spawn", raisedByTimer,
         "30 fight groups are alive and none is empty, so this wave is refused: kill makes "
         "room, fewer repeating time entries send fewer waves, and :defend T (--defend T) "
         "plays as if each wave were destroyed T ticks after it came"},
        {"", "Logic error: Buffer overflow", "30 fight groups live, in a game", fightGroupsFull,
         "all 30 fight-group slots are taken, {HOLDING}: kill makes room; the simulator fights "
         "no wave down, :defend T removes each group T ticks after it came as a defended game "
         "would"},
        {"", "Logic error: Buffer overflow", "30 fight groups live", fightGroupsFull,
         "all 30 fight-group slots are taken: kill makes room"},
        {"", "Logic error: External data required", "", nullptr,
         "no spawn location set: loc 0 X,Y first"},
        {"", "Logic error: No AI player available", "", nullptr,
         "the game has no computer player: :players human ai, then :init, starts one with it"},
        {"", "Logic error: Invalid module name", "", nullptr, "{COMMAND} acts on {NAMES}"},
        {"reset", "Logic error: Not supported(inopReset)", "", nullptr, "reset acts on {NAMES}"},
        {"save", "Logic error: Not supported(inopSave)", "", nullptr, "save acts on {NAMES}"},
        {"start", "Logic error: Not supported(inopStart)", "", nullptr, "start acts on {NAMES}"},
        {"stop", "Logic error: Not supported(inopStop)", "", nullptr, "stop acts on {NAMES}"},
        {"save", kNoIntegrity, "no file chosen in this game", noFileChosen,
         "no command file chosen yet: type file NAME first"},
        {"save", kNoIntegrity, "the game folder has no fl_file", noCommandFolder,
         "the game folder has no fl_file folder: make it, then save again"},
        {"save", kNoIntegrity, "", nullptr,
         "the chosen command file cannot be written: is its folder there?"},
        {"", "Internal error: Offset overflow", "", nullptr,
         "X is too large for the game's tiles: the map's typed positions go from 0 to 255"},
        {"", "Internal error: Kestrane-Internal failure", "", nullptr,
         "the game refused to make a vehicle; the groups made before it stay"},
        {"load", kNotFound, "the name ends with a blank", trailingBlank,
         "the name ends with a blank, and the blank is part of the name"},
        {"load", kNotFound, "", nullptr,
         "no such file in fl_file: load mine reads fl_file/mine.txt (:show file mine shows it)"},
        {"", kBadFileName, "", nullptr,
         "a name has no full stop and no .txt, at most 64 characters, and is no device name "
         "(con, nul, com1, ...)"},
        {"", "Filesystem error: File already read", "", nullptr,
         "a file that is still running cannot be loaded again: take out the load line that "
         "leads back to it"},
    };
    return table;
}

}  // namespace sim
