// The one table of command forms: every chat command of the module and every directive of the
// simulator, with what each form does, examples that work and the reports of refused forms.
// The console's `:help`, its completion and the player's guide (docs/guide.md) all come from it.
#pragma once

#include <string>
#include <vector>

#include "sim/scenario/check_warnings.h"
#include "sim/scenario/command_hints.h"

namespace sim {

struct CommandForm {
    const char* form;     // as typed, with capitals for what the player fills in
    const char* meaning;
};

// A typed line the module refuses, with the one report it gives.
struct Refusal {
    const char* typed;   // exactly as typed (a trailing blank included)
    const char* report;  // the whole message, category and text
    const char* why;     // a few words for the player
    const char* setup;   // scenario lines that make the case in a new game
};

// A number a chat command reads, and what it takes: the hints name it when it is out of range.
struct NumberSlot {
    std::size_t word;  // its place in the line, the command being 0
    const char* what;  // "the weight"
    long long max;     // from 0 up; -1 for any size
};

// What reset, save, start and stop do to a chat command's slots, as the guide's slot table
// says it; "" where they refuse it. The names they act on come from here.
struct SlotActions {
    const char* reset = "";
    const char* save = "";
    const char* start = "";
    const char* stop = "";
};

struct CommandHelp {
    const char* name;     // "grp", or ":show" for a directive
    const char* summary;  // one line
    std::vector<CommandForm> forms;
    std::vector<const char*> examples;  // lines that work (in a game with a spawn location, a
                                        // group definition and the command file "wave")
    std::vector<Refusal> refusals;
    const char* notes = "";  // what else a player should know, a sentence or two
    // A chat command's own: what the guide's table at a glance says of it ("": it shares the
    // row above), the numbers it reads, and what the slot commands do to it.
    const char* glance = "";
    std::vector<NumberSlot> numbers = {};
    SlotActions slots = {};
    // The hints of its own refusals that the general ones do not give (see hints()).
    std::vector<Hint> hints = {};
    // For a command whose state the console state's views (sim/views) do not tell: its lines
    // in `:show state` (a line only for what is set), and what a line changed in it, from the
    // save region (kSaveRegionSize bytes) before and after.
    std::vector<std::string> (*shown)(const unsigned char* region) = nullptr;
    std::vector<std::string> (*changed)(const unsigned char* before,
                                        const unsigned char* after) = nullptr;
};

// The one table of chat commands, in the order the guide presents them. The module registers
// the same names (a test compares them); help, completion, hints, the guide's tables, the fuzz
// dictionary and the tests' and benchmarks' lists of commands all come from it.
const std::vector<CommandHelp>& chatCommands();
// The names of the chat commands, in the table's order.
std::vector<std::string> chatCommandNames();
// The rows' own lines of `:show state`, and their own explanations of a line's change.
std::vector<std::string> ownStateLines(const unsigned char* region);
std::vector<std::string> ownStateChanges(const unsigned char* before, const unsigned char* after);
// The simulator's directives, `:help` among them.
const std::vector<CommandHelp>& directives();

// The commands that reset, save, start or stop act on (the others are refused as not supported
// there); empty for any other command.
const std::vector<std::string>& namesActingAfter(const std::string& slotCommand);

// The entry of a chat command ("grp") or a directive (":show"); null when there is none.
const CommandHelp* findCommandHelp(const std::string& name);

// `:help`: every command and directive with its summary.
std::vector<std::string> helpOverview();
// `:help NAME`: the forms, examples and refused forms of one entry.
std::vector<std::string> helpFor(const CommandHelp& entry);
// The guide's reference section in Markdown, generated from the same table and from those of
// hints and warnings (`regionAfter`: see warningsReference).
std::string guideReference(RegionAfter regionAfter);
// The guide's table of the chat commands at a glance, and its table of what reset, save,
// start and stop do to each command, in Markdown.
std::string glanceTable();
std::string slotTable();

// A setup's lines joined by ';', as a player could type them; empty when it holds a directive.
std::string typedSetup(const char* setup);

// A typed line as a player reads it: a trailing blank is named, since it cannot be seen.
std::string visibleTyped(const std::string& typed);

}  // namespace sim
