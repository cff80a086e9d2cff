// The table behind `:help`, completion and the guide's reference. Every report written here is
// the module's own text; a test runs each refused form and each example against the module.
#include "sim/scenario/command_help.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <utility>

#include "sim/scenario/module_reports.h"
#include "sim/scenario/scenario_runner.h"

namespace sim {

namespace {

// The conditions of the commands' own hints: a line the command refused, and what it met.
// The unit entries of a grp line, blanks taken out: "LP3AT2".
std::string unitEntries(const LineContext& c) {
    // Joins words 2 onward with no blanks, skipping the command and the definition number. So "grp
    // 3 LP 3" and "grp 3 LP3" both give "LP3", and a line of fewer than three words gives "".
    std::string entries;
    for (std::size_t i = 2; i < c.words.size(); ++i) entries += c.words[i];
    return entries;
}
bool smallUnitLetters(const LineContext& c) {
    const std::string entries = unitEntries(c);
    // True when any character of the joined entries is a small letter, as in "grp 0 lp3". The
    // definition number is not part of the test.
    return std::any_of(entries.begin(), entries.end(), [](char letter) {
        return std::islower(static_cast<unsigned char>(letter));
    });
}
// An entry that pairs C with another letter: C goes only with C, either way round.
bool cWithAnother(const LineContext& c) {
    const std::string entries = unitEntries(c);
    // A position starts an entry when it is first or follows a digit, and there the letter and the
    // next one form the pair. Both must be capitals and exactly one of them C. For "CL1" the pair
    // at 0 is C,L with one C, so the result is true. "CC1" gives false, and so does "LP3AT2",
    // whose pair A,T at position 3 has no C. Pairs with a small letter are left to
    // smallUnitLetters.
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
    // Only a lone small r as the last word matches, as in "time 0 1500 1 r"; a line with no words
    // gives false.
    return !c.words.empty() && c.words.back() == "r";
}
bool noFileChosen(const LineContext& c) {
    // Holds exactly when the line's context records no chosen file, which selects save's "type
    // file NAME first" hint.
    return !c.fileChosen;
}
bool noCommandFolder(const LineContext&) {
    std::error_code error;
    // The folder is looked up relative to the current working directory. This overload reports
    // failure through the error_code instead of throwing, and is_directory is then false, so the
    // condition holds.
    return !std::filesystem::is_directory("fl_file", error);
}

// The slot commands and what each does to a command's slots.
const std::pair<const char*, const char* SlotActions::*> kSlotCommands[] = {
    {"reset", &SlotActions::reset},
    {"save", &SlotActions::save},
    {"start", &SlotActions::start},
    {"stop", &SlotActions::stop},
};

// The names of the rows that `action` does something to, in the table's order.
std::vector<std::string> actedOn(const std::vector<CommandHelp>& rows,
                                 const char* SlotActions::*action) {
    std::vector<std::string> names;
    // A row counts when the field chosen by the member pointer is not empty. For reset that gives
    // grp, loc, time, evnt and file; for save it gives grp, loc, time, evnt, storm, vortex, quake,
    // meteor and version.
    for (const CommandHelp& row : rows) {
        if (*(row.slots.*action) != '\0') names.push_back(row.name);
    }
    return names;
}

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    // Joins with ", " and no trailing separator: {"grp", "loc"} gives "grp, loc", and an empty
    // list gives "".
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

CommandHelp& row(std::vector<CommandHelp>& rows, const std::string& name) {
    // Precondition: name must be one of the rows' names, since the result of find_if is
    // dereferenced as found.
    return *std::find_if(rows.begin(), rows.end(),
                         [&](const CommandHelp& entry) { return name == entry.name; });
}

// reset's summary and save's first form name the commands they act on, from the rows' slots.
std::vector<CommandHelp> withNamesActedOn(std::vector<CommandHelp> rows) {
    // Both strings are function-local statics because the rows keep only const char* pointers into
    // them, and those must outlive the returned table. Being static, they are built on the first
    // call only. reset's summary becomes "empty a module's slots: grp, loc, time, evnt, file".
    static const std::string resetSummary =
        std::string(row(rows, "reset").summary) + ": " + listed(actedOn(rows, &SlotActions::reset));
    static const std::string saveMeaning = std::string(row(rows, "save").forms[0].meaning) +
                                           " (" + listed(actedOn(rows, &SlotActions::save)) + ")";
    // The pointers are replaced only after both strings are built, so each string starts from the
    // row's own text in the table.
    row(rows, "reset").summary = resetSummary.c_str();
    row(rows, "save").forms[0].meaning = saveMeaning.c_str();
    return rows;
}

}  // namespace

const std::vector<CommandHelp>& chatCommands() {
    // Built once, on the first call. Each row fills CommandHelp's fields by position: name,
    // summary, forms, examples, refusals, then notes, glance, numbers, slots and hints, and
    // omitted trailing fields keep their defaults. A refusal setup of "" means none. A glance of
    // "" shares the line above in glanceTable. A slots list shorter than four leaves the remaining
    // actions "", which the slot tables treat as refused. A number's max of -1 means any size.
    static const std::vector<CommandHelp> table = withNamesActedOn({
        {"grp",
         "add vehicles to one of the ten attack-group definitions",
         {{"grp N UNITS",
           "add to definition N (0-9); each unit entry is a second-type letter, a vehicle letter "
           "and a count (LP3), with or without blanks between entries"}},
         {"grp 0 LP3", "grp 1 AT2 ST2", "grp 2 CC1", "grp 3 LP 3"},
         {{"grp", kInsufficient, "no definition number", ""},
          {"grp 0 lp3", kParameterList, "letters are case-sensitive", ""},
          {"grp 0 LP3 ", kParameterList, "nothing may follow the last count", ""},
          {"grp 3", kParameterList, "no unit entry", ""},
          {"grp 0 CL1", kParameterList, "second type C goes only with vehicle C", ""},
          {"grp 10 LP3", kParameter, "definitions are 0 to 9", ""},
          {"grp 0 LP33", kParameter, "a count is at most 32", ""},
          {"grp 4 AT3", "Logic error: Buffer overflow", "a definition holds at most 32 vehicles",
           "grp 4 AT30"}},
         "The same letters twice add up (grp 0 LP3 twice gives 6 LP). reset grp N empties "
         "definition N.",
         "add vehicles to one of ten attack-group definitions (0 to 9)",
         {{1, "the definition", 9}},
         {"empties definitions", "`reset grp N` and `grp` lines"},
         {{"", kParameterList, "small unit letters", smallUnitLetters,
           "unit letters are capitals: LP3, not lp3 (:help grp lists them)"},
          {"", kParameterList, "C paired with another letter", cWithAnother,
           "C pairs only with C (CC1): :help grp lists the pairs"},
          {"", kParameterList, "letters that name no unit", nullptr,
           "{PAIR} names no unit: the first letter is a second type, the second a vehicle "
           "(:help grp lists them)"},
          {"", "Logic error: Buffer overflow", "", nullptr,
           "definition {SLOT} holds {HELD} vehicles and takes at most 32: reset grp {SLOT} "
           "starts it afresh"}}},
        {"spwn",
         "spawn attack groups from their definitions now",
         {{"spwn", "spawn definitions 0 to 9, in that order (also spwn x)"},
          {"spwn DIGITS", "spawn the listed definitions in the order typed: spwn 31, spwn 3 1"}},
         {"spwn 0", "spwn 0 1", "spwn"},
         {{"spwn 0,1", kParameterList, "digits only, no commas", ""},
          {"spwn 33", kParameterList, "a definition twice", ""},
          {"spwn 3 ", kParameterList, "nothing may follow the last digit", ""},
          {"spwn 01234567890", kParameter, "more than ten digits", ""},
          {"spwn 0", "Logic error: External data required", "no spawn location is set",
           "grp 0 LP3"},
          {"spwn 0", "Logic error: No AI player available", "no computer player in the game",
           ":players human human\nloc 0 10,20\ngrp 0 LP3"},
          {"spwn 0", "Internal error: Kestrane-Internal failure", "the game refused a vehicle",
           "loc 0 10,20\ngrp 0 LP3\n:fail CreateUnit 1"}},
         "Each definition becomes a new enemy fight group at a spawn location drawn by weight, "
         "and \"Enemy reinforcements have arrived\" shows when one of them had vehicles. An empty "
         "definition still makes an empty group. At most 30 groups live at a time (see kill).",
         "spawn attack groups from their definitions now"},
        {"loc",
         "set one of the ten spawn locations",
         {{"loc I X,Y", "set location I (0-9) to the typed position X,Y with weight 1"},
          {"loc I X,Y W", "the same with weight W (0-255); weight 0 clears the location"}},
         {"loc 0 10,20", "loc 1 120,80 3", "loc 2 5, 7", "loc 1 0,0 0"},
         {{"loc", kInsufficient, "no arguments", ""},
          {"loc 0 10 20", kParameterList, "a comma goes between X and Y", ""},
          {"loc 0 10 ,20", kParameterList, "the comma must follow X directly", ""},
          {"loc 0 10,20 ", kParameterList, "nothing may follow the last number", ""},
          {"loc 10 1,1", kParameter, "locations are 0 to 9", ""},
          {"loc 0 -1,1", kParameter, "no negative coordinates", ""},
          {"loc 0 5,7 256", kParameter, "a weight is at most 255", ""},
          {"loc 0 2147483617,1", "Internal error: Offset overflow",
           "X too large for the map offset", ""}},
         "A spawn picks a location with a chance in proportion to its weight.",
         "set one of ten spawn locations (0 to 9) with a weight",
         {{1, "the location", 9}, {2, "the position", -1}, {3, "the weight", 255}},
         {"clears locations", "`loc` lines"}},
        {"time",
         "spawn a group definition later, once or again and again",
         {{"time I DELAY FLAG",
           "entry I spawns definition I once, DELAY time units after it is armed; FLAG 1 arms it "
           "now, FLAG 0 only defines it (start time I arms it)"},
          {"time I DELAY,MAX FLAG", "the same with a random delay between DELAY and MAX"},
          {"time I DELAY FLAG R", "repeating: armed again after every firing"},
          {"time I DELAY,MAX FLAG R", "repeating, with a random delay each time"}},
         {"time 0 500 1", "time 3 1000,2000 1 R", "time 2 1500 0"},
         {{"time", kInsufficient, "no arguments", ""},
          {"time 0 1500", kParameterList, "the start flag is missing", ""},
          {"time 0 1500 2", kParameter, "the start flag is 0 or 1", ""},
          {"time 0 1500 1 r", kParameterList, "repeat is a capital R", ""},
          {"time 10 1500 1", kParameter, "entries are 0 to 9", ""},
          {"time 0 -5 1", kParameter, "no negative delays", ""}},
         "A DELAY below 100 becomes 100, and a MAX that is not above the DELAY is dropped: "
         "time 1 50,80 1 R fires every 100 time units.",
         "spawn definition I after a delay, once or repeating (entries 0 to 9)",
         {{1, "the entry", 9}, {2, "the delay", -1}, {3, "the start flag", 1}},
         {"removes entries", "`time` lines (start flag 0)", "arms defined entries",
          "disarms entries"},
         {{"", kParameterList, "a small r at the end", smallRepeat,
           "repeat is a capital R: time I DELAY FLAG R"}}},
        {"evnt",
         "colony events: meteor shower, population boom, survivors, food spoilage",
         {{"evnt", "one random event now"},
          {"evnt N", "a random event every N time units (at least 100)"},
          {"evnt N,M", "a random event every N to M time units"}},
         {"evnt", "evnt 300", "evnt 300,600"},
         {{"evnt 300,", kParameterList, "no upper delay after the comma", ""},
          {"evnt 300x", kParameterList, "only digits and one comma", ""},
          {"evnt 300,600x", kParameterList, "nothing may follow the last number", ""},
          {"evnt -5", kParameter, "no negative delays", ""},
          {"evnt", "Logic error: No AI player available", "no computer player in the game",
           ":players human human"}},
         "A new evnt N replaces the running timer; stop evnt, start evnt and reset evnt act on "
         "it.",
         "a random colony event now, or a timer of them", {{1, "the delay", -1}},
         {"removes the timer", "`evnt` line (and `stop evnt`)", "restarts the timer",
          "stops the timer"}},
        {"kill",
         "make room when all 30 attack-group slots are taken",
         {{"kill",
           "with 30 live groups: drop the empty ones, or if none is empty destroy every vehicle "
           "of the oldest group; with fewer groups: nothing"}},
         {"kill"},
         {{"kill 1", kParameterList, "kill takes no arguments", ""}},
         "kill prints nothing; the emptied group leaves its slot at the next spawn or kill.",
         "make room when all 30 attack-group slots are taken"},
        {"storm",
         "a lightning storm between two places",
         {{"storm X1,Y1 X2,Y2", "from typed position X1,Y1 to X2,Y2"},
          {"storm cI J", "from spawn location I to spawn location J (also storm cIJ)"}},
         {"storm 10,20 60,80", "storm c0 1", "storm c00"},
         {{"storm", kParameterList, "no places", ""},
          {"storm 0,0,255,255", kParameterList, "a blank goes between the two places", ""},
          {"storm C01", kParameterList, "the location form is a small c", ""},
          {"storm c1", kParameterList, "two locations are needed", ""},
          {"storm -1,0 5,5", kParameter, "no negative coordinates", ""},
          {"storm 99999999999,5 1,1", kParameterList, "number too large", ""}},
         "stop storm and start storm switch the random storms of the schedule off and on.",
         "a disaster at typed positions or at spawn locations",
         {{1, "the position", -1}, {2, "the position", -1}},
         {"", "`start NAME` or `stop NAME`", "schedule on", "schedule off"}},
        {"vortex",
         "a tornado moving between two places",
         {{"vortex X1,Y1 X2,Y2", "from typed position X1,Y1 to X2,Y2"},
          {"vortex cI J", "from spawn location I to spawn location J (also vortex cIJ)"}},
         {"vortex 10,20 60,80", "vortex c0 0"},
         {{"vortex 10,20", kParameterList, "two places are needed", ""},
          {"vortex 10,20 60,80 ", kParameterList, "nothing may follow the last number", ""}},
         "stop vortex and start vortex switch the random tornadoes of the schedule off and on.",
         "", {{1, "the position", -1}, {2, "the position", -1}},
         {"", "`start NAME` or `stop NAME`", "schedule on", "schedule off"}},
        {"quake",
         "an earthquake at one place",
         {{"quake X,Y", "at typed position X,Y"}, {"quake cI", "at spawn location I"}},
         {"quake 10,20", "quake c0"},
         {{"quake", kParameterList, "no place", ""},
          {"quake 5", kParameterList, "X,Y with a comma", ""},
          {"quake -1,5", kParameter, "no negative coordinates", ""},
          {"quake c10", kParameterList, "one location digit only", ""}},
         "stop quake and start quake switch the random earthquakes of the schedule off and on.",
         "", {{1, "the position", -1}},
         {"", "`start NAME` or `stop NAME`", "schedule on", "schedule off"}},
        {"meteor",
         "a meteor strike at one place",
         {{"meteor X,Y", "at typed position X,Y; shows \"Recieved coords X,Y\""},
          {"meteor cI", "at spawn location I"}},
         {"meteor 10,20", "meteor c0"},
         {{"meteor 10 ,20", kParameterList, "the comma must follow X directly", ""},
          {"meteor 10,20 ", kParameterList, "nothing may follow the last number", ""},
          {"meteor c", kParameterList, "no location digit", ""}},
         "stop meteor and start meteor switch the random meteors of the schedule off and on.",
         "", {{1, "the position", -1}},
         {"", "`start NAME` or `stop NAME`", "schedule on", "schedule off"}},
        {"reset",
         "empty a module's slots",  // the names it acts on are added below
         {{"reset NAME", "every slot of module NAME"},
          {"reset NAME DIGITS",
           "only the listed slots, one digit each: reset grp 3 1 and reset grp 31 are the same"}},
         {"reset grp", "reset grp 3 1", "reset loc 0", "reset time", "reset evnt", "reset file"},
         {{"reset", kInsufficient, "no module named", ""},
          {"reset grp 1 1", kParameterList, "a slot twice", ""},
          {"reset grp 1 ", kParameterList, "nothing may follow the last digit", ""},
          {"reset grp 1x", kParameterList, "slots are digits", ""},
          {"reset nosuch", "Logic error: Invalid module name", "no module of that name", ""},
          {"reset storm", "Logic error: Not supported(inopReset)", "storm has nothing to reset",
           ""}},
         "reset file forgets the selected command file; reset evnt removes the event timer.",
         "act on another command's slots: empty, write to a file, arm, disarm",
         {}, {},
         {{"", "Logic error: Not supported(inopReset)", "", nullptr, "reset acts on {NAMES}"}}},
        {"save",
         "append a module's state to the selected command file",
         {{"save NAME",
           "append the lines that rebuild module NAME"},  // the names are added below
          {"save NAME DIGITS", "only the listed slots"}},
         {"save version", "save grp", "save loc 0", "save time", "save storm"},
         {{"save", kInsufficient, "no module named", ""},
          {"save grp", kNoIntegrity,
           "no command file selected (file NAME first), or fl_file is missing", "reset file"},
          {"save nosuch", "Logic error: Invalid module name", "no module of that name", ""},
          {"save spwn", "Logic error: Not supported(inopSave)", "spwn has nothing to save",
           "file wave"}},
         "Saves always append: save grp twice writes the group lines twice.",
         "", {}, {},
         {{"", "Logic error: Not supported(inopSave)", "", nullptr, "save acts on {NAMES}"},
          {"", kNoIntegrity, "no file chosen in this game", noFileChosen,
           "no command file chosen yet: type file NAME first"},
          {"", kNoIntegrity, "the game folder has no fl_file", noCommandFolder,
           "the game folder has no fl_file folder: make it, then save again"},
          {"", kNoIntegrity, "", nullptr,
           "the chosen command file cannot be written: is its folder there?"}}},
        {"start",
         "start a module's timers: time entries, evnt, the disaster schedules",
         {{"start NAME", "arm every defined time entry, restart the event timer, or switch a "
                         "disaster schedule on"},
          {"start NAME DIGITS", "only the listed time entries"}},
         {"start time", "start time 0 3", "start evnt", "start meteor"},
         {{"start", kInsufficient, "no module named", ""},
          {"start storm 3", kParameterList, "disaster schedules take no slot", ""},
          {"start grp", "Logic error: Not supported(inopStart)", "grp has nothing to start", ""},
          {"start nosuch", "Logic error: Invalid module name", "no module of that name", ""}},
         "A started time entry waits its full delay again.",
         "", {}, {},
         {{"", "Logic error: Not supported(inopStart)", "", nullptr, "start acts on {NAMES}"}}},
        {"stop",
         "stop a module's timers: time entries, evnt, the disaster schedules",
         {{"stop NAME", "disarm every time entry, stop the event timer, or switch a disaster "
                        "schedule off"},
          {"stop NAME DIGITS", "only the listed time entries"}},
         {"stop time", "stop time 1", "stop evnt", "stop storm"},
         {{"stop", kInsufficient, "no module named", ""},
          {"stop quake 1", kParameterList, "disaster schedules take no slot", ""},
          {"stop loc", "Logic error: Not supported(inopStop)", "loc has nothing to stop", ""}},
         "A stopped entry keeps its values, so start arms it again.",
         "", {}, {},
         {{"", "Logic error: Not supported(inopStop)", "", nullptr, "stop acts on {NAMES}"}}},
        {"version",
         "show the module's version",
         {{"version", "shows \"v0.4.3-158\""}},
         {"version"},
         {{"version x", kParameterList, "version takes no arguments", ""}},
         "",
         "show the mission's version (v0.4.3-158)",
         {},
         {"", "`noop v0.4.3-158`"}},
        {"noop",
         "do nothing: the comment line of command files",
         {{"noop TEXT", "nothing, whatever TEXT is (or none)"}},
         {"noop wave one", "noop"},
         {},
         "save version writes the line noop v0.4.3-158, which a replay passes over.",
         "nothing: the comment line of command files"},
        {"file",
         "select the command file that save appends to",
         {{"file NAME",
           "select fl_file\\NAME.txt (no extension, at most 64 characters; a backslash reaches "
           "a sub-folder)"}},
         {"file wave", "file drills\\first"},
         {{"file", kInsufficient, "no name", ""},
          {"file ", kInsufficient, "no name", ""},
          {"file a.b", kBadFileName, "no full stop: .txt is added", ""},
          {"file con", kBadFileName, "a device name of Windows", ""},
          {"file aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", kBadFileName,
           "at most 64 characters", ""}},
         "file only selects: nothing is written until a save.",
         "choose the command file to write; replay a command file", {},
         {"forgets the selected file"}},
        {"load",
         "replay a command file as if its lines were typed",
         {{"load NAME", "run every line of fl_file\\NAME.txt; a load line inside runs that file "
                        "first"}},
         {"load wave"},
         {{"load", kInsufficient, "no name", ""},
          {"load a.b", kBadFileName, "no full stop: .txt is added", ""},
          {"load nul", kBadFileName, "a device name of Windows", ""},
          {"load nosuch", kNotFound, "no such file in fl_file", ""},
          {"load self", "Filesystem error: File already read", "a file that loads itself",
           ":file fl_file/self.txt\nload self\n:end"}},
         "Errors of the lines are reported and the run goes on with the next line.",
         "", {}, {},
         {{"", kNotFound, "the name ends with a blank", typedEndsWithBlank,
           "the name ends with a blank, and the blank is part of the name"},
          {"", kNotFound, "", nullptr,
           "no such file in fl_file: load mine reads fl_file/mine.txt (:show file mine shows "
           "it)"}}},
    });
    // Every caller reads this one static table; namesActingAfter and chatCommandNames build their
    // lists from it.
    return table;
}

const std::vector<CommandHelp>& directives() {
    // Built once, on the first call, by copying each directive row's help entry in the order
    // ScenarioRunner lists them.
    static const std::vector<CommandHelp> table = [] {
        std::vector<CommandHelp> entries;
        for (const auto& row : ScenarioRunner::directiveRows()) entries.push_back(row.help);
        return entries;
    }();
    return table;
}

const std::vector<std::string>& namesActingAfter(const std::string& slotCommand) {
    // Built once, on the first call, so each list is computed one time and the returned references
    // stay valid. The keys are exactly the four names of kSlotCommands.
    static const std::map<std::string, std::vector<std::string>> acting = [] {
        std::map<std::string, std::vector<std::string>> names;
        // Each pair gives a slot command's name and the member pointer that actedOn reads from
        // every row.
        for (const auto& [command, action] : kSlotCommands) {
            names[command] = actedOn(chatCommands(), action);
        }
        return names;
    }();
    // Any other name, "grp" for example, gets this static empty list, so the returned reference
    // never points to a temporary.
    static const std::vector<std::string> none;
    const auto found = acting.find(slotCommand);
    return found != acting.end() ? found->second : none;
}

std::vector<std::string> chatCommandNames() {
    // Names are copied in table order, the order the guide presents the commands.
    std::vector<std::string> names;
    for (const CommandHelp& entry : chatCommands()) names.push_back(entry.name);
    return names;
}

}  // namespace sim
