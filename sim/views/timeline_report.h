// `:show timeline [FROM TO]`: the game's timeline as lines, in time order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/game/timeline.h"

namespace sim {

// One line a mark from game time `from` to `to` (both included): "@T ROW: WHAT", the fight
// groups alive after each spawn and at each refusal; then the fight groups alive now and at most.
std::vector<std::string> describeTimeline(const Timeline& timeline, std::int64_t from,
                                          std::int64_t to);

}  // namespace sim
