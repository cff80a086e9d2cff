// `:show strikes`: every disaster the host was asked to make, with labelled fields in typed and
// host coordinates.
#pragma once

#include <string>
#include <vector>

#include "sim/world.h"

namespace sim {

// The command name players know the kind by: storm, vortex, quake, meteor.
const char* strikeKindName(StrikeKind kind);
// Whether the kind runs along a path (storm, vortex) rather than striking one point.
bool strikeHasPath(StrikeKind kind);

std::vector<std::string> describeStrikes(const World& world);

}  // namespace sim
