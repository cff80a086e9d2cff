// The console's explanation of what a handled line did to the game world beyond the save
// region: units made and gone, strikes, the game time.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/game/world.h"

namespace sim {

// What the explanation compares of the world, taken before a line.
struct WorldMark {
    std::int64_t time = 0;
    std::size_t strikes = 0;
    std::map<int, int> unitGroups;  // every live unit and the group that holds it (0: none)
};

WorldMark markWorld(const World& world);

// "meteor struck 10,20", "3 units of group 31 gone", "time 0 to 500", ...; empty when the
// world is as it was.
std::vector<std::string> explainWorldChange(const WorldMark& before, const World& after);

}  // namespace sim
