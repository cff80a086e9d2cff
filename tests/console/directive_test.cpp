// The directives' rows against what a script meets: a wrong count of words is refused with the
// row's forms, an unknown name gets the closest one, and each directive does what its row says.
#include <gtest/gtest.h>

#include <string>

#include "sim/text/scenario_error.h"
#include "tests/support/game_session.h"
#include "tests/support/scratch_folder.h"

namespace {

struct Case {
    const char* setup;     // scenario lines before, in a new game
    const char* line;      // the directive
    const char* expected;  // the trace it adds, or the error it raises
};

// The trace of `line` after `setup`, or "error: WHAT" when the line raises one.
std::string outcome(const Case& c) {
    testing_support::ScratchFolder folder("kestrane_directive_test");
    folder.enter();
    testing_support::GameSession game(testing_support::moduleBeside("sandbox_plymouth"), true);
    game.runScript(std::string(":init\n") + c.setup);
    game.runner().explain = true;
    game.takeTrace();
    try {
        game.run(c.line);
    } catch (const sim::ScenarioError& error) {
        return std::string("error: ") + error.what();
    }
    return game.takeTrace();
}

TEST(Directives, DoWhatTheirRowsSay) {
    const Case cases[] = {
        // The count of words from the row, refused with the forms of its help.
        {"", ":advance", "error: expected :advance N, not \":advance\""},
        {"", ":defend 1 2", "error: expected :defend T|off, not \":defend 1 2\""},
        {"", ":unload now", "error: expected :unload, not \":unload now\""},
        {"", ":help grp spwn", "error: expected :help NAME, not \":help grp spwn\""},
        {"", ":shwo time", "error: unknown directive :shwo: did you mean :show?"},
        // What only looks is not explained; the rest is.
        {"", ":show time", ":show time\n  time 0\n"},
        {":poke 0 0f", ":peek 0 1", ":peek 0 1\n  region+0: 0f\n"},
        {"", ":advance 2", ":advance 2\n# time 0 to 2\n"},
        {"", ":seed 7", ":seed 7\n# nothing changed\n"},
        {"", ":set 0 gold 1", "error: a player field is ore, food, workers, scientists or kids, "
                              "not \"gold\""},
        {":advance 5\n:save here\n:advance 5", ":load here",
         ":load here\n  => GetSaveRegions()\n# game here came back at time 5: the module is loaded afresh and given "
         "the saved region\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(outcome(c), c.expected);
    }
}

}  // namespace
