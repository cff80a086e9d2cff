// Positions as players type them: typed x = host x - 31, typed y = host y + 1, in 32-bit
// arithmetic like the module's own conversion.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

inline std::int32_t typedX(std::int32_t hostX) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(hostX) - 31u);
}

inline std::int32_t typedY(std::int32_t hostY) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(hostY) + 1u);
}

// "X,Y" in typed coordinates.
std::string typedPosition(std::int32_t hostX, std::int32_t hostY);

// "X,Y (tile X,Y)": the typed position, then the game's own tile, as every view a player
// reads gives a place where both matter.
std::string typedPositionWithTile(std::int32_t hostX, std::int32_t hostY);

}  // namespace sim
