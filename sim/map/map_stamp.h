// A short text that changes whenever the map picture may change: a digest of everything the
// map draws (the scene). The page asks it after each line and redraws its map only when it
// differs, which costs a walk over the scene and no drawing.
#pragma once

#include <string>

#include "sim/game/world.h"

namespace sim {

// The stamp of the picture that svgMapPicture(world, region) draws: sixteen hex digits.
std::string mapStamp(const World& world, const unsigned char* region);

}  // namespace sim
