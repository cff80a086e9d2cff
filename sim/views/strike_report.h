// `:show strikes`: every disaster the host was asked to make, with labelled fields in typed and
// host coordinates.
#pragma once

#include <string>
#include <vector>

#include "sim/game/world.h"

namespace sim {

std::vector<std::string> describeStrikes(const World& world);

}  // namespace sim
