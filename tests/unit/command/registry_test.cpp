/*
 * Checks the command control's registry: which modules it keeps, refuses or deletes, how dispatch
 * splits a line into a name and arguments and picks a module, which players reach it, and how
 * reset and stop hand slots to a module. Each fixture test starts with the host log drained and
 * owns a control that writes its last accepted line into a 60-character buffer; recording modules
 * let expectations compare the calls each module saw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "command/control.h"
#include "command/control_modules.h"
#include "command/interaction.h"
#include "mission/register_modules.h"
#include "sim/scenario/command_help.h"
#include "tests/unit/command/host_messages.h"
#include "tests/unit/command/recording_module.h"

namespace {

using Lines = std::vector<std::string>;

class Registry : public ::testing::Test {
protected:
    void SetUp() override { takeHostMessages(); }
    char lastLine[60] = {};
    // The permission test shows a refused line leaves lastLine empty, while an accepted one is
    // copied into it.
    BasicSControl control{lastLine, lastLine + sizeof(lastLine)};
};

// The module's commands and the simulator's table of them are the same names: a command
// registered without its row (or a row without its command) is named.
TEST_F(Registry, HoldsTheCommandsOfTheSimulatorsTable) {
    registerModules(control);
    std::vector<std::string> registered;
    control.forEachName([&](const std::string& name) { registered.push_back(name); });
    std::vector<std::string> table = sim::chatCommandNames();
    for (const std::string& name : registered) {
        EXPECT_TRUE(std::find(table.begin(), table.end(), name) != table.end())
            << "the module registers \"" << name
            << "\", which has no row in the table of chat commands "
               "(sim/scenario/command_help_table.cpp)";
    }
    for (const std::string& name : table) {
        EXPECT_NE(control.findModule(name), nullptr)
            << "the table of chat commands has a row \"" << name
            << "\", which the module does not register (mission/register_modules.cpp)";
    }
    // registered is not sorted here, so equality also needs forEachName to give names in ascending
    // order; since a name registers only once, a name twice in the table makes the table longer
    // and breaks equality.
    std::sort(table.begin(), table.end());
    EXPECT_EQ(registered, table) << "a name twice in the table";
}

TEST_F(Registry, RefusesNullAndKeepsTheFirstModuleOfAName) {
    int deletions = 0;
    auto* first = new RecordingModule("grp", &deletions);
    // Null is refused outright; a second module under a taken name is refused and deleted by the
    // control, as the count of 1 shows, and the first stays findable.
    EXPECT_FALSE(control.registerModule(nullptr));
    EXPECT_TRUE(control.registerModule(first));
    EXPECT_FALSE(control.registerModule(new RecordingModule("grp", &deletions)));
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(control.findModule("grp"), first);
    // Lookup is exact: other case and prefixes match nothing.
    EXPECT_EQ(control.findModule("Grp"), nullptr);
    EXPECT_EQ(control.findModule("gr"), nullptr);

    // Only the first blank splits, so the module receives " 1" with the second blank kept.
    control.dispatch("grp  1");
    EXPECT_EQ(first->calls, Lines({"execute( 1)"}));
}

TEST_F(Registry, ASecondNamelessModuleReplacesTheDefault) {
    int deletions = 0;
    auto* first = new RecordingModule(nullptr, &deletions);
    auto* second = new RecordingModule(nullptr, &deletions);
    EXPECT_TRUE(control.registerModule(first));
    // Registering the same nameless module again succeeds and deletes nothing; a different one
    // replaces it and the old one is deleted.
    EXPECT_TRUE(control.registerModule(first));
    EXPECT_EQ(deletions, 0);
    EXPECT_TRUE(control.registerModule(second));
    EXPECT_EQ(deletions, 1);

    // The default module is given the name part of the line, not its arguments.
    control.dispatch("Noop 1 2");
    // A leading blank leaves an empty name, as does an empty line; both reach the default module
    // as an empty string.
    control.dispatch(" noop");
    control.dispatch("");
    EXPECT_EQ(second->calls, Lines({"execute(Noop)", "execute()", "execute()"}));
}

TEST_F(Registry, SplitsAtTheFirstBlankOnly) {
    auto* noop = new RecordingModule("noop");
    control.registerModule(noop);
    control.dispatch("noop");
    control.dispatch("noop ");
    // A tab is no separator, so "noop\ta" names nothing and, with no default module, nothing runs;
    // a null line runs nothing either. The bare name gives null arguments and a trailing blank an
    // empty string.
    control.dispatch("noop\ta b");
    control.dispatch(nullptr);
    EXPECT_EQ(noop->calls, Lines({"execute(null)", "execute()"}));
}

TEST_F(Registry, DestroyingTheControlDeletesEveryModule) {
    int deletions = 0;
    {
        // Destroying the control deletes named and default modules alike.
        BasicSControl owner(nullptr, nullptr);
        owner.registerModule(new RecordingModule("a", &deletions));
        owner.registerModule(new RecordingModule("b", &deletions));
        owner.registerModule(new RecordingModule(nullptr, &deletions));
    }
    EXPECT_EQ(deletions, 3);
}

TEST_F(Registry, OnlyPermittedPlayersAndTheFileRunnerReachTheCommands) {
    auto* noop = new RecordingModule("noop");
    control.registerModule(noop);
    control.permitPlayer(0);
    // Only permitted player 0 and -1, the file runner, get through; every other number runs
    // nothing.
    for (int player : {-2, 1, 6, 7, 8}) control.handleMessage("noop a", player);
    EXPECT_TRUE(noop->calls.empty());
    EXPECT_STREQ(lastLine, "");
    control.handleMessage("noop b", -1);
    control.handleMessage("noop c", 0);
    EXPECT_EQ(noop->calls, Lines({"execute(b)", "execute(c)"}));
    EXPECT_STREQ(lastLine, "noop c");
}

TEST(Reports, NotSupportedNamesTheOpOrAnUnknownCode) {
    // A plain TEST has no fixture SetUp, so it drains the log itself.
    takeHostMessages();
    qvn::reportNotSupported(qvn::inopCallback);
    qvn::reportNotSupported(42);
    qvn::reportNotSupported(qvn::inopError);
    qvn::reportModuleUnavailable("time");
    EXPECT_EQ(takeHostMessages(), Lines({"Logic error: Not supported(inopCallback)|158",
                                         "Logic error: Not supported(-unknown code-)|158",
                                         "Logic error: Not supported(inopError)|158",
                                         "Internal error: Module unavailable: time|158"}));
}

TEST_F(Registry, ResetSendsTheListedSlotsInAscendingOrder) {
    auto* grp = new RecordingModule("grp");
    control.registerModule(grp);
    qvn::Reset reset;
    qvn::StartStop stop(qvn::inopStop);
    // Each digit is a slot, in any order or spacing, so "3 1" and "31" both give 1 then 3. No
    // slots, or the run ending in x, give one call with -1. Stop sorts too: "9 0" gives 0 then 9.
    // Reset records as 2:slot, stop as 8:slot.
    reset.execute("grp 3 1", control);
    reset.execute("grp 31", control);
    reset.execute("grp", control);
    reset.execute("grp ", control);
    reset.execute("grp 0123456789x", control);
    stop.execute("grp 9 0", control);
    EXPECT_EQ(grp->calls, Lines({"2:1", "2:3", "2:1", "2:3", "2:-1", "2:-1", "2:-1", "8:0", "8:9"}));
}

}  // namespace
