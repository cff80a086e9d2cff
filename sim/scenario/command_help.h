// The one table of command forms: every chat command of the module and every directive of the
// simulator, with what each form does, examples that work and the reports of refused forms.
// The console's `:help`, its completion and the player's guide (docs/guide.md) all come from it.
#pragma once

#include <string>
#include <vector>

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

struct CommandHelp {
    const char* name;     // "grp", or ":show" for a directive
    const char* summary;  // one line
    std::vector<CommandForm> forms;
    std::vector<const char*> examples;  // lines that work (in a game with a spawn location, a
                                        // group definition and the command file "wave")
    std::vector<Refusal> refusals;
    const char* notes = "";  // what else a player should know, a sentence or two
};

// The chat commands in the order the guide presents them.
const std::vector<CommandHelp>& chatCommands();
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
// The guide's reference section in Markdown, generated from the same table.
std::string guideReference();

// A typed line as a player reads it: a trailing blank is named, since it cannot be seen.
std::string visibleTyped(const std::string& typed);

}  // namespace sim
