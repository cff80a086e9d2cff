// The Windows host's chat call site, as the host itself sees it.
#pragma once

#include <string>

namespace sim {

// Where the call site leads: "host" for the host's own target, the file name of the module the
// call leads into, or the bare address; the bytes themselves when no relative call stands there.
std::string callSiteLine();

}  // namespace sim
