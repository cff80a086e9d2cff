// `:show units`: the host's units and fight groups as lines for the trace.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/game/world.h"

namespace sim {

// What the listing shows: with no owner or category every unit, then every fight group;
// narrowed, only what passes, and fight groups only when vehicles may be among it.
struct UnitListing {
    std::optional<int> owner;  // a player, or -1 for what belongs to no player (the beacons)
    std::optional<UnitCategory> category;
    bool kindsAndCount = false;  // each unit's kind named where it has a name; a count last
};

std::vector<std::string> describeUnits(const World& world, const UnitListing& listing = {});

}  // namespace sim
