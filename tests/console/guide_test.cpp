// The table of command forms against the module and against the player's guide: every refused
// form gives exactly its report, every example works, and the guide's reference section is
// the one the table renders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "sim/game/host_session.h"
#include "sim/scenario/check_warnings.h"
#include "sim/scenario/command_help.h"
#include "sim/scenario/scenario_runner.h"
#include "tests/support/game_session.h"
#include "tests/support/scratch_folder.h"

namespace {

// Where the examples run: a spawn location, a group definition and the command file "wave".
constexpr const char* kExampleSetup =
    ":file fl_file/wave.txt\n"
    "grp 1 AT2\n"
    ":end\n"
    "loc 0 10,20\n"
    "grp 0 LP3\n"
    "file wave\n";

// A new game of sandbox_plymouth in a game folder of its own, then `setup`.
class Game {
public:
    // folder_ is declared before session_, so the scratch folder exists before the session is
    // built. enter() runs in the body, after the session exists but before the script, so ":init"
    // and the setup's `:file` blocks act inside the scratch folder. Clearing the messages
    // afterwards keeps the setup's own messages out of what later calls read.
    explicit Game(const std::string& setup)
        : session_(testing_support::moduleBeside("sandbox_plymouth"), true) {
        folder_.enter();
        session_.runScript(":init\n" + setup);
        sim::hostSession().messages.clear();
    }

    // A line, as a scenario has it: the trace of what it did.
    std::string run(const std::string& line) {
        // The first takeTrace discards whatever the trace held before, so the returned trace holds
        // only what this line did.
        session_.takeTrace();
        session_.run(line);
        return session_.takeTrace();
    }

    // The messages that a line typed by player 0 brings.
    std::vector<std::string> type(const std::string& line) {
        // Clearing first means the texts collected below are only the messages this line brought,
        // whatever earlier lines or the constructor left behind.
        sim::hostSession().messages.clear();
        session_.type(line);
        std::vector<std::string> texts;
        for (const sim::LoggedMessage& message : sim::hostSession().messages) {
            texts.push_back(message.text);
        }
        return texts;
    }

    // The runner exposes the explain switch, the save region and the last warnings that the tests
    // read after a line.
    sim::ScenarioRunner& runner() { return session_.runner(); }

private:
    // The scratch folder's name is the same for every Game; each Game gets its own folder object,
    // built before the session and destroyed after it.
    testing_support::ScratchFolder folder_{"kestrane_guide_test"};
    testing_support::GameSession session_;
};

// Each refusal gets a fresh game built from its own setup. The vector comparison demands exactly
// one message equal to the report, so an extra message or a missing one fails as well.
TEST(CommandTable, EveryRefusedFormGivesItsReport) {
    for (const sim::CommandHelp& command : sim::chatCommands()) {
        for (const sim::Refusal& refusal : command.refusals) {
            SCOPED_TRACE(std::string("\"") + refusal.typed + "\"");
            Game game(refusal.setup);
            EXPECT_EQ(game.type(refusal.typed), std::vector<std::string>{refusal.report});
        }
    }
}

// All examples share one setup: location 0, group definitions 0 and 1, and the command file
// "wave". An example passes when none of its messages contains "error: " anywhere; an example that
// brings no message at all also passes.
TEST(CommandTable, EveryExampleWorks) {
    for (const sim::CommandHelp& command : sim::chatCommands()) {
        for (const char* example : command.examples) {
            SCOPED_TRACE(example);
            Game game(kExampleSetup);
            for (const std::string& message : game.type(example)) {
                EXPECT_EQ(message.find("error: "), std::string::npos) << message;
            }
        }
    }
}

// The save region of a new game after `setup`, for the guide's examples of warnings.
std::vector<unsigned char> regionAfter(const char* setup) {
    // A fresh game per setup, so one warning example's state cannot reach the next; the region
    // bytes are returned, leaving the game behind.
    Game game(setup);
    return game.runner().regionCopy();
}

// The fuzz dictionary's command names: each name, and with a blank after it when a form of it
// goes on.
std::string fuzzDictionaryNames() {
    // Sample output: a command whose every form is its bare name gives the line "NAME" in quotes;
    // one with a form such as "NAME I" also gives "NAME " with its trailing blank.
    std::string lines;
    for (const sim::CommandHelp& command : sim::chatCommands()) {
        const std::string name = command.name;
        lines += "\"" + name + "\"\n";
        // goesOn holds when at least one form differs from the bare name; a command with no forms
        // at all gets only the plain line.
        const bool goesOn = std::any_of(command.forms.begin(), command.forms.end(),
                                        [&](const sim::CommandForm& form) {
                                            return std::string(form.form) != name;
                                        });
        if (goesOn) lines += "\"" + name + " \"\n";
    }
    return lines;
}

// The generated parts of the guide and of the fuzz dictionary, each between two marker lines.
struct GeneratedPart {
    const char* file;
    const char* begin;
    const char* end;
    // Called with no arguments; returns exactly the text that should stand between the markers.
    std::string (*render)();
};
// Three parts live in the guide, each between markers of its own, and one lives in the fuzz
// dictionary. The guide's renderings add a leading line feed, and most add a trailing one too, so
// a blank line separates them from the markers. The reference is rendered with regionAfter, which
// plays each warning example's setup in its own game.
const GeneratedPart kGeneratedParts[] = {
    {FUZZ_DICTIONARY, "# command names: generated from sim/scenario/command_help_table.cpp\n",
     "# command names end\n", fuzzDictionaryNames},
    {GUIDE_FILE, "<!-- commands at a glance: generated from sim/scenario/command_help_table.cpp -->\n",
     "<!-- commands at a glance end -->\n", [] { return "\n" + sim::glanceTable() + "\n"; }},
    {GUIDE_FILE, "<!-- slot table: generated from sim/scenario/command_help_table.cpp -->\n",
     "<!-- slot table end -->\n", [] { return "\n" + sim::slotTable() + "\n"; }},
    {GUIDE_FILE, "<!-- reference: generated from sim/scenario/command_help_table.cpp -->\n",
     "<!-- reference end -->\n", [] { return "\n" + sim::guideReference(regionAfter); }},
};

TEST(GeneratedParts, AreTheTablesOfCommands) {
    // Only the exact value "1" rewrites the files; an unset variable or any other value just
    // compares.
    const char* update = std::getenv("UPDATE");
    const bool rewrite = update != nullptr && std::string(update) == "1";
    for (const GeneratedPart& part : kGeneratedParts) {
        SCOPED_TRACE(std::string(part.file) + ": " + part.begin);
        // The file is reopened for every part, so when rewriting, a later part of the same file
        // sees the earlier parts already replaced.
        std::ifstream in(part.file, std::ios::binary);
        ASSERT_TRUE(in) << "cannot read it";
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Each marker is looked up at its first occurrence in the whole text.
        const std::size_t begin = text.find(part.begin);
        const std::size_t end = text.find(part.end);
        ASSERT_NE(begin, std::string::npos) << "no begin marker";
        ASSERT_NE(end, std::string::npos) << "no end marker";
        // from is the first character after the begin marker's line feed; the part runs from there
        // up to, but not including, the end marker.
        const std::size_t from = begin + std::string(part.begin).size();
        const std::string rendered = part.render();
        if (rewrite) {
            // replace keeps both marker lines and swaps only what lies between them. The whole
            // file is then written back in binary mode, so line endings stay as they are.
            text.replace(from, end - from, rendered);
            std::ofstream(part.file, std::ios::binary) << text;
            // In rewrite mode no comparison is made, so the test passes after the files are
            // rewritten.
            continue;
        }
        EXPECT_EQ(text.substr(from, end - from), rendered)
            << "it differs from the tables; UPDATE=1 rewrites it from them";
    }
}

TEST(Explanation, SaysWhatEachLineChanged) {
    struct Case {
        const char* line;
        const char* explanation;
    };
    const Case cases[] = {
        {"grp 0 LP3", "group 0 now holds 3 LP, 3 added"},
        {"grp 0 LP3 AT2", "group 0 now holds 6 LP, 2 AT, 5 added"},
        {"file mine", "commands now go to fl_file/mine.txt"},
        {"save grp", "3 lines added to fl_file/mine.txt"},
        {"save loc", "no line added to fl_file/mine.txt"},
        {"reset file", "no command file chosen now"},
        {"grp 0 lp3", "unit letters are capitals: LP3, not lp3 (:help grp lists them)"},
        {"reset grp 0", "group 0 emptied"},
        {"loc 2 10,20 5", "location 2 set to 10,20 weight 5"},
        {"loc 2 10,20 0", "location 2 cleared"},
        {"time 1 1100 1 R", "time entry 1 armed, fires at 1100, repeats"},
        {"time 2 500 0", "time entry 2 defined, not armed"},
        {"reset time", "time entry 1 removed; time entry 2 removed"},
        {"stop storm", "storm schedule off"},
        {"evnt 300", "event timer every 300, fires at 300"},
        {"stop evnt", "event timer stopped"},
        {"loc 0 1,1", "location 0 set to 1,1 weight 1"},
        {"spwn 0", "fight groups 1, 1 added; enemy player 1"},
        {":advance 1", "time 0 to 1"},
        {"meteor 10,20", "meteor struck 10,20"},
        {"version", "nothing changed"},
    };
    // A single game serves all cases in order, so state carries over between them. For example,
    // "grp 0 LP3 AT2" reports 6 LP because the case before it added 3. "save grp" writes to
    // mine.txt, chosen by "file mine". "reset time" removes the two entries defined just before
    // it, and "spwn 0" relies on "loc 0 1,1".
    Game game("");
    game.runner().explain = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string trace = game.run(c.line);
        // The explanation is the last line starting with "# " that follows a line feed. What comes
        // after the marker must be exactly the expected text and a final line feed, and nothing
        // more.
        const std::size_t note = trace.rfind("\n# ");
        ASSERT_NE(note, std::string::npos) << trace;
        EXPECT_EQ(trace.substr(note + 3), std::string(c.explanation) + "\n");
    }
}

// The hint a refused line draws depends on the command and on the state it met.
TEST(Hints, NameTheCauseAndTheFix) {
    struct Case {
        const char* setup;
        const char* line;
        std::string hint;
    };
    // Taken from the table, so the hints that quote the number of commands stay right when
    // commands are added.
    const std::string count = std::to_string(sim::chatCommands().size());
    const Case cases[] = {
        {"", "save grp", "no command file chosen yet: type file NAME first"},
        {":file fl_file/sub/keep.txt\n:end\nfile gone\\mine", "save grp",
         "the chosen command file cannot be written: is its folder there?"},
        {"", "spwn 0", "no spawn location set: loc 0 X,Y first"},
        {"grp 4 AT30", "grp 4 AT3",
         "definition 4 holds 30 vehicles and takes at most 32: reset grp 4 starts it afresh"},
        {"", "Grp 0 LP3", "did you mean grp?"},
        {"", "sawn", "did you mean spwn?"},
        {"", "xyz", "no command of that name: :help lists the " + count +
                        " names, all in small letters"},
        {"", "help", "the chat has no help: :help lists the " + count +
                         " commands, the guide explains them"},
        {"", " grp 0 LP3", "the line starts with a blank: the command's name comes first"},
        {"", "grp 0 LP3 ", "the line ends with a blank: nothing may follow the last argument"},
        {"", "grp 0 lp3", "unit letters are capitals: LP3, not lp3 (:help grp lists them)"},
        {"", "grp 0 CL1", "C pairs only with C (CC1): :help grp lists the pairs"},
        {"", "grp 0 AC1", "C pairs only with C (CC1): :help grp lists the pairs"},
        {"", "gpr 0 LP3", "did you mean grp?"},
        {"", "grp 0 LP3 ZZ1",
         "ZZ names no unit: the first letter is a second type, the second a vehicle (:help grp "
         "lists them)"},
        {"", "time 0 1500 1 r", "repeat is a capital R: time I DELAY FLAG R"},
        {"", "start storm 3",
         "a disaster schedule takes no slot: start and the disaster's name switch it as a whole"},
        {"", "loc 0 10,20 999", "the weight 999 is out of range: it takes 0 to 255"},
        {"", "loc 12 10,20", "the location 12 is out of range: it takes 0 to 9"},
        {"", "quake -1,5", "the position -1,5 is out of range: no number is negative"},
        {"", "reset grp 1 1", "slot 1 is typed twice: name each slot once"},
        {"", "spwn 33", "slot 3 is typed twice: name each slot once"},
        {"", "time 1 50",
         "a part is missing or a character stands where time takes none: :help time shows its "
         "forms"},
        {"", "start grp", "start acts on time, evnt, storm, vortex, quake and meteor"},
        {"", "load mine ", "the name ends with a blank, and the blank is part of the name"},
        {":players human human\nloc 0 10,20", "spwn 0",
         "the game has no computer player: :players human ai, then :init, starts one with it"},
    };
    // Each case gets a fresh game with explain on. The hint must stand as a whole line of its own
    // in the trace. A refused line must never be explained as "nothing changed".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Game game(c.setup);
        game.runner().explain = true;
        const std::string trace = game.run(c.line);
        EXPECT_NE(trace.find("\n# " + c.hint + "\n"), std::string::npos) << trace;
        EXPECT_EQ(trace.find("# nothing changed"), std::string::npos);
    }
}

TEST(Hints, FullFightGroupTableSaysKillMakesRoom) {
    std::string setup = "loc 0 10,20\ngrp 0 LP1";
    // Thirty spawns fill every fight-group slot, so the thirty-first, made below, is the refused
    // one.
    for (int i = 0; i < 30; ++i) setup += "\nspwn 0";
    Game game(setup);
    game.runner().explain = true;
    // Only the start of the hint, up to "; ", is checked; whatever follows it is left free.
    EXPECT_NE(game.run("spwn 0").find("\n# all 30 fight-group slots are taken, 30 of them hold "
                                      "vehicles: kill makes room; "),
              std::string::npos);
}

// Tab and the hints offer after reset, save, start and stop exactly the names that act there.
TEST(CommandTable, NamesActingAfterSlotCommandsAreThoseTheModuleTakes) {
    // One game serves all command names after a given slot command, so lines such as "reset grp"
    // act on the state that earlier lines of the loop left behind.
    for (const char* slotCommand : {"reset", "save", "start", "stop"}) {
        Game game(kExampleSetup);
        const std::vector<std::string>& acting = sim::namesActingAfter(slotCommand);
        for (const sim::CommandHelp& command : sim::chatCommands()) {
            const std::string line = std::string(slotCommand) + " " + command.name;
            SCOPED_TRACE(line);
            const std::vector<std::string> reports = game.type(line);
            // A name counts as refused only when the first message starts with this text; an empty
            // message list counts as taken.
            const bool refused =
                !reports.empty() && reports[0].rfind("Logic error: Not supported", 0) == 0;
            const bool listed =
                std::find(acting.begin(), acting.end(), command.name) != acting.end();
            // Refused and listed must differ: every listed name must be taken, and every unlisted
            // name must be refused.
            EXPECT_NE(refused, listed);
        }
    }
}

// Each warning's example, after its setup, draws that warning.
TEST(Warnings, EveryExampleDrawsItsWarning) {
    for (const sim::CheckWarning& warning : sim::checkWarnings()) {
        SCOPED_TRACE(warning.code);
        Game game(warning.setup);
        // The example is typed as player 0; the last argument passes the warning's
        // exampleAfterByteOrderMark setting on to typeChat.
        game.runner().typeChat(warning.example, 0, warning.exampleAfterByteOrderMark);
        const std::vector<std::string>& drawn = game.runner().lastWarnings();
        // The warning only has to appear among those drawn, matched by its code followed by ": "
        // at the start of a line; other warnings may come with it.
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const std::string& line) {
            return line.rfind(std::string(warning.code) + ": ", 0) == 0;
        }));
    }
}

// Lines the module takes without a word but that are likely mistakes draw a warning; the same
// lines in their sound form draw none.
TEST(Warnings, CatchLikelyMistakesOfAcceptedLines) {
    struct Case {
        const char* setup;
        const char* line;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"", "file mine ",
         {"trailing-blank: the file name ends with a blank: this chooses fl_file/mine .txt, which "
          "load mine does not find"}},
        {"", "file mine", {}},
        {"grp 1 LP3", "reset grp ",
         {"trailing-blank: a blank after grp but no slot digit: reset acts on every slot of grp"}},
        // The map is typed 0 to 255 both ways, where the scheduled disasters land too.
        {"", "loc 0 0,0", {}},
        {"", "loc 0 0,256", {"off-map: position 0,256 is off the map"}},
        {"", "loc 0 300,20 0", {}},
        {"", "storm 10,20 256, 5", {"off-map: position 256,5 (tile 287,4) is off the map"}},
        {"", "vortex 256,0 9,999",
         {"off-map: position 256,0 (tile 287,-1) is off the map; position 9,999 (tile 40,998) "
          "is off the map"}},
        {"", "meteor 255,255", {}},
        {"", "time 1 50 1", {"short-delay: a delay of 50 is raised to 100"}},
        {"", "time 1 50,80 1 R",
         {"short-delay: a delay of 50 is raised to 100",
          "max-dropped: the upper delay 80 is not above 100 and is dropped: the delay is fixed"}},
        {"", "evnt 300,600", {}},
        {"", "meteor c9",
         {"unset-location: location 9 is not set: it strikes -31,1 (tile 0,0), off the map"}},
        {"loc 9 10,20", "meteor c9", {}},
        {"", "kill", {"idle-kill: kill acts only when all 30 fight-group slots are taken; 0 are now"}},
        {"loc 0 10,20\ngrp 1 LP3", "spwn 1 2",
         {"empty-definition: group definition 2 is empty: its spawn makes an empty group"}},
        // A refused line has its report and hint; it draws no warning.
        {"", "grp 0 LP3 ", {}},
    };
    // Each case has a fresh game. The comparison is exact and in order, so a sound form must draw
    // no warning at all, and a likely mistake must draw exactly the listed ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Game game(c.setup);
        game.run(c.line);
        EXPECT_EQ(game.runner().lastWarnings(), c.warnings);
    }
}

}  // namespace
