// The platform's way of making the host's chat call land in interceptChat. On Windows it
// rewrites the call displacement in the host's code; a native host binds a receiver instead.
#pragma once

#include <cstdint>

namespace chatsite {

// Whether patchAddress holds the displacement of the call that the module redirects. Other
// builds of the game executable may hold anything there.
bool holdsExpectedCall(std::uint32_t patchAddress);

// Redirects the call at patchAddress, which holds the expected call; answers the host's own
// target (never 0), or 0 when the site could not be made writable, and nothing was changed.
std::uint32_t redirect(std::uint32_t patchAddress);

// Puts the host's own target back.
void restore(std::uint32_t patchAddress, std::uint32_t savedTarget);

}  // namespace chatsite
