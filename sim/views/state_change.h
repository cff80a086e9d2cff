// The console's explanation of a handled line: what changed in the module's console state,
// decoded from copies of the save region taken before and after, in one short line.
#pragma once

#include <string>
#include <vector>

namespace sim {

class World;

constexpr const char* kNothingChanged = "nothing changed";

// "group 0 now holds 6 LP, 3 added; location 2 set to (10,20) weight 5", or "nothing changed".
// Both copies are whole save regions; `world` tells when the module's triggers are due.
std::string explainChange(const std::vector<unsigned char>& before,
                          const std::vector<unsigned char>& after, const World& world);

}  // namespace sim
