// Fields of the module's save region, read byte by byte as the module stores them (little
// endian), so that no host object is ever made from the region's bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mission/core/save_region.h"

namespace sim {

inline std::uint32_t read32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline std::int32_t readInt(const unsigned char* bytes) {
    return static_cast<std::int32_t>(read32(bytes));
}

// The offset of a command state field in the save region.
#define SIM_STATE_FIELD(name) (offsetof(SaveRegion, commandState) + offsetof(CommandState, name))

}  // namespace sim
