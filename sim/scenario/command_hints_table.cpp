// The table of hints. The reports are the module's own texts; each hint says in one line what
// most likely went wrong and what to type instead.
#include "sim/scenario/command_hints.h"

#include "mission/core/save_region.h"
#include "sim/scenario/module_reports.h"
#include "sim/text/region_bytes.h"

namespace sim {

namespace {

// Each test below is a row's `applies`; hintFor calls it only after the row's report and command
// have matched. This one fits a line typed as nothing at all, before any word splitting.
bool emptyLine(const LineContext& c) {
    return c.typed.empty();
}
// Compares the whole typed line, so "help " with a trailing blank or "Help" does not fit here and
// falls through to the later rows of the same report.
bool asksForHelp(const LineContext& c) {
    return c.typed == "help" || c.typed == "?";
}
bool asksToQuit(const LineContext& c) {
    return c.typed == "quit" || c.typed == "exit";
}
bool leadingBlank(const LineContext& c) {
    return !c.typed.empty() && (c.typed[0] == ' ' || c.typed[0] == '\t');
}
// Fits when closestName finds a command within two slips. The following row's {CLOSE} is filled
// from the same search, so the "did you mean" row never shows with an empty name.
bool nameIsClose(const LineContext& c) {
    return !c.words.empty() && !closestCommand(c.words[0]).empty();
}
// Looks at the first word only; a line with no words never fits.
bool command(const LineContext& c, const char* name) {
    return !c.words.empty() && c.words[0] == name;
}
// "start storm 1" fits: three words, the first is start and the second names a disaster, so the
// third is a slot the schedule does not take. "start storm" alone has too few words and does not
// fit.
bool slotAfterDisaster(const LineContext& c) {
    if (!(command(c, "start") || command(c, "stop")) || c.words.size() < 3) return false;
    for (const char* disaster : {"storm", "vortex", "quake", "meteor"}) {
        if (c.words[1] == disaster) return true;
    }
    return false;
}
// Reads the live fight-group count from the save region. With no region it never fits, so hintFor
// moves on to the later rows of the same report.
bool fightGroupsFull(const LineContext& c) {
    return c.region != nullptr && *partAt(c.region, saved::kFightGroupCount) >= kFightGroups;
}
// A non-empty timer marks a report raised while a timer spawned, not by the typed line. Its row
// comes before the fightGroupsFull rows, so it wins on the same report.
bool raisedByTimer(const LineContext& c) {
    return !c.timer.empty();
}

}  // namespace

// Order decides: hintFor returns the first row whose report, command, test and every placeholder
// fit. A row whose placeholder stays empty is skipped, e.g. "slot {TWICE}" fits only when a digit
// repeats, and the {HOLDING} row needs a world, otherwise the plainer full-groups row answers. The
// empty-report row is where the typed command's own hints are tried, after the trailing-blank row
// and before the general parameter-list rows.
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
        {"", kParameterList, "the line ends with a blank", typedEndsWithBlank,
         "the line ends with a blank: nothing may follow the last argument"},
        {"", "", "", nullptr, ""},  // the typed command's own hints, from its row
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
        {"", "Internal error: Offset overflow", "", nullptr,
         "X is too large for the game's tiles: the map's typed positions go from 0 to 255"},
        {"", "Internal error: Kestrane-Internal failure", "", nullptr,
         "the game refused to make a vehicle; the groups made before it stay"},
        {"", kBadFileName, "", nullptr,
         "a name has no full stop and no .txt, at most 64 characters, and is no device name "
         "(con, nul, com1, ...)"},
        {"", "Filesystem error: File already read", "", nullptr,
         "a file that is still running cannot be loaded again: take out the load line that "
         "leads back to it"},
    };
    // A function-local static, built once on the first call and shared by hintFor and
    // hintsReference.
    return table;
}

}  // namespace sim
