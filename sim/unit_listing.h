// `:show units` narrowed by owner and category, with the kinds named where they have names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/world.h"

namespace sim {

struct UnitFilter {
    std::optional<int> owner;  // a player, or -1 for what belongs to no player (the beacons)
    std::optional<UnitCategory> category;
};

// The words after "units": an owner, a category (vehicles, structures, beacons), or both in
// either order. Throws ScenarioError.
UnitFilter parseUnitFilter(const std::vector<std::string>& words);

// The units that pass, each named where its kind has a name; then the fight groups of the owner
// (unless only structures or beacons are asked for); then a count.
std::vector<std::string> describeUnits(const World& world, const UnitFilter& filter);

}  // namespace sim
