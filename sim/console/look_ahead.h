// The look-ahead of a check: after the file, the game plays on, and what its timers will do is
// told at the lines that set them up.
#pragma once

#include <functional>

#include "sim/console/check_mode.h"
#include "sim/console/timer_lines.h"
#include "sim/scenario/line_source.h"

namespace sim {

class ScenarioRunner;

struct LookAheadOutcome {
    bool refused = false;
    bool warned = false;
};

// Warns of armed time entries that will spawn an empty definition or find no spawn location,
// plays `settings.advance` ticks, and hands `found` each report a timer drew meanwhile, its hint
// once for its line; a timer's same report its first few times, and at the end how many more
// times it came. What is not handed over is counted, not kept: the look-ahead holds as much
// after a billion ticks as after a thousand (unless `settings.keepMessages`).
LookAheadOutcome lookAhead(ScenarioRunner& runner, LineSource& lines, const TimerLines& timers,
                           const CheckSettings& settings,
                           const std::function<void(const CheckFinding&)>& found);

}  // namespace sim
