// Positions as players type them: typed x = host x - 31, typed y = host y + 1, in 32-bit
// arithmetic like the module's own conversion.
//
// Every view a player reads (the `:show` lists, explanations, hints and warnings) names a place
// by its typed position, the form the commands take, and the same way for the same kind of
// thing:
// - a place where something stands or strikes in the game (a unit, a strike's point, a meteor
//   shower's target) adds the game's tile in brackets, "10,20 (tile 41,19)", because the trace
//   of host calls names that tile and a reader matches the two;
// - a setting the player typed (a spawn location) shows only its typed form, as the line that
//   set it reads.
// The trace of host calls itself keeps the game's tiles.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

inline std::int32_t typedX(std::int32_t tile) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tile) - 31u);
}

inline std::int32_t typedY(std::int32_t tile) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(tile) + 1u);
}

// The game's tile of a typed position.
inline std::int32_t hostX(std::int32_t typed) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(typed) + 31u);
}

inline std::int32_t hostY(std::int32_t typed) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(typed) - 1u);
}

// "X,Y" in typed coordinates.
std::string typedPosition(std::int32_t tileX, std::int32_t tileY);

// "X,Y (tile X,Y)": the typed position, then the game's own tile.
std::string typedPositionWithTile(std::int32_t tileX, std::int32_t tileY);

}  // namespace sim
