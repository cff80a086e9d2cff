// The interactive console: scenario lines typed at a prompt, with line editing and history.
#pragma once

#include <memory>
#include <string>

namespace sim {

class LineSource;
class ScenarioRunner;

// Runs typed lines until the input ends; a bad line is reported and the console goes on.
// `startGame`: a new game is started first (the console's `:init`, its calls not shown).
void runConsole(ScenarioRunner& runner, bool startGame);

// A new game, as `:init` starts it, with its many calls (walls, tubes, units) kept aside: the
// console shows `note` in their place, and the page shows `calls` on request.
struct FoldedStart {
    std::string note;   // "# a new game is started (:init, 115 lines of calls not shown; ...)"
    std::string calls;  // the trace lines of the `:init`
};
// `skip` says how to start without the game ("--no-init to start without one").
FoldedStart startGameFolded(ScenarioRunner& runner, LineSource& source, const std::string& skip);

// The platform's reader of typed lines, with a prompt (readline natively, with completion,
// history kept between runs and Ctrl-C clearing the line; on Windows the console's own line
// editing and history, with completion on Tab and Ctrl-C clearing the line or stopping
// `:advance`).
std::unique_ptr<LineSource> makeConsoleSource();

}  // namespace sim
