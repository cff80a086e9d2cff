// The console's explanation of a handled line: what changed in the module's console state,
// decoded from copies of the save region taken before and after, in one short line.
#pragma once

#include <string>
#include <vector>

namespace sim {

class World;

constexpr const char* kNothingChanged = "nothing changed";

// "group 0 now holds 6 LP, 3 added", "location 2 set to (10,20) weight 5", ...: at most four
// listed and the rest counted ("and 3 more"), none when the region is as it was. Both copies
// are whole save regions; `world` tells when the module's triggers are due.
std::vector<std::string> regionChanges(const std::vector<unsigned char>& before,
                                       const std::vector<unsigned char>& after,
                                       const World& world);

// The changes in one line, "; " between them, or "nothing changed".
std::string joinChanges(const std::vector<std::string>& changes);

}  // namespace sim
