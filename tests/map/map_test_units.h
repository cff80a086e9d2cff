// Units for the map's test scenes.
#pragma once

#include "sim/game/world.h"

namespace map_test {

// A unit of `type` (1 to 15 a vehicle, 16 to 80 a structure, from 81 a beacon) at a host tile.
inline sim::UnitState unitOf(int type, int owner, int x, int y) {
    sim::UnitState unit;
    unit.type = type;
    unit.owner = owner;
    unit.x = x;
    unit.y = y;
    return unit;
}

}  // namespace map_test
