// Reading the console state out of a copy of the module's save region: the fields at their
// fixed offsets, little-endian, and the letters and positions in the forms players type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "mission/save_region.h"

namespace sim {

// Offset of a field of the command state block within the save region.
#define STATE_FIELD(name) \
    (offsetof(SaveRegion, commandState) + offsetof(CommandState, name))

inline std::uint32_t read32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline std::int32_t readInt(const unsigned char* bytes) {
    return static_cast<std::int32_t>(read32(bytes));
}

// Triple `index` of group definition `slot`.
UnitSpec unitSpecAt(const unsigned char* region, int slot, int index);

// "LP3"; a pair without letters shows its ids as [vehicle/second].
std::string unitSpecText(const UnitSpec& unitSpec);
// The two letters alone ("LP"), or the ids as above.
std::string unitLetters(const UnitSpec& unitSpec);

// Stored coordinates as typed: "10,20" (the map offsets taken off in 32-bit arithmetic).
std::string typedPosition(std::uint32_t x, std::uint32_t y);

}  // namespace sim
