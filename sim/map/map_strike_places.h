// The earlier strikes of a long game, gathered by place: the map draws the latest strikes each
// with its own mark and words, and the earlier ones as one dot a place, so that a game of many
// thousand strikes is drawn in the time and room of a short one.
#pragma once

#include <cstddef>
#include <vector>

#include "sim/game/world.h"
#include "sim/map/map_scene.h"

namespace sim {

// How many of the latest strikes the map draws in full.
constexpr std::size_t kStrikesInFull = 100;

struct StrikePlace {
    double x = 0;  // the middle of the strikes there, in pixels
    double y = 0;
    std::size_t strikes = 0;
};

// Where the first `count` of `strikes` struck (a storm or vortex where it set out), one place
// per square of `kStrikePlaceSide` pixels of the map, in the order each place was first struck.
std::vector<StrikePlace> strikePlaces(const std::vector<Strike>& strikes, std::size_t count,
                                      const MapFrame& frame);

constexpr double kStrikePlaceSide = 16;

}  // namespace sim
