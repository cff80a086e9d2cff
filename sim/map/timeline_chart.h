// The timeline chart: the game's timeline on a game-time axis, a row per time entry, the event
// timer, each disaster kind and the chat; spawns with their unit count and place, strikes,
// events, refusals in red with their report; under them the fight groups alive over time. SVG
// text, the same bytes from every build.
#pragma once

#include <filesystem>
#include <string>

#include "sim/game/timeline.h"

namespace sim {

std::string svgTimeline(const Timeline& timeline);

// Writes the chart to `path`, an .svg file (parent folders are made); throws ScenarioError for
// another extension or a file that cannot be written.
void writeTimelineChart(const Timeline& timeline, const std::filesystem::path& path);

}  // namespace sim
