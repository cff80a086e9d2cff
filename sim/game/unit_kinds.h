// Names for unit types where the level and the console give them one: the trucks and the
// structure carriers of the starting units, and attack vehicles by their `grp` letters.
#pragma once

#include <string>
#include <vector>

#include "sim/game/world.h"

namespace sim {

// A letter of `grp` and the type id it stands for.
struct GroupLetter {
    char letter;
    int id;
};
// The second-type letters and the vehicle letters, in the order the guide lists them.
const std::vector<GroupLetter>& secondTypeLetters();
const std::vector<GroupLetter>& vehicleLetters();

// The `grp` letters of a vehicle and second type ("LP"), or empty when either has none.
std::string groupLetters(int vehicleType, int secondType);

// The name of the unit's kind, or empty when it has none beyond its category.
std::string unitKindName(const UnitState& unit);

}  // namespace sim
