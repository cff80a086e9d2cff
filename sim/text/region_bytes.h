// Fields of the module's save region, found by their rows in the region's description and read
// byte by byte as the module stores them (little endian), so that no host object is ever made
// from the region's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "mission/core/save_region.h"

namespace sim {

inline std::uint32_t read32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline std::int32_t readInt(const unsigned char* bytes) {
    return static_cast<std::int32_t>(read32(bytes));
}

// Element `index` of a field in a copy of the region, or of a member in an element.
inline const unsigned char* partAt(const unsigned char* bytes, const saved::Part& part,
                                   std::size_t index = 0) {
    return bytes + part.at(index);
}
inline unsigned char* partAt(unsigned char* bytes, const saved::Part& part,
                             std::size_t index = 0) {
    return bytes + part.at(index);
}

// Whether two copies differ in a part's named bytes: a part with members is compared member by
// member, so that the bytes between them (free for later fields) never count.
inline bool namedBytesDiffer(const unsigned char* before, const unsigned char* after,
                             const saved::Part& part, std::size_t index) {
    const unsigned char* a = partAt(before, part, index);
    const unsigned char* b = partAt(after, part, index);
    if (part.members == nullptr) return std::memcmp(a, b, part.size) != 0;
    for (std::size_t m = 0; m < part.memberCount; ++m) {
        for (std::size_t i = 0; i < part.members[m].count; ++i) {
            if (namedBytesDiffer(a, b, part.members[m], i)) return true;
        }
    }
    return false;
}

// Vehicle kind `index` of group definition `slot`; a count of 0 ends the list.
inline UnitSpec unitSpecAt(const unsigned char* region, int slot, int index) {
    const unsigned char* triple = partAt(partAt(region, saved::kGroupDefs, slot), saved::kSpecs, index);
    return UnitSpec{*partAt(triple, saved::kUnitVehicle), *partAt(triple, saved::kUnitSecond),
                    *partAt(triple, saved::kUnitCount)};
}

inline bool definitionEmpty(const unsigned char* region, int slot) {
    return unitSpecAt(region, slot, 0).count == 0;
}

// The vehicles that group definition `slot` holds.
inline int heldVehicles(const unsigned char* region, int slot) {
    int total = 0;
    for (int i = 0; i < GroupDef::kSpecs; ++i) {
        const UnitSpec unit = unitSpecAt(region, slot, i);
        if (unit.count == 0) break;
        total += unit.count;
    }
    return total;
}

// The weight of spawn location `slot`; 0 for one not set.
inline int locationWeight(const unsigned char* region, int slot) {
    return *partAt(partAt(region, saved::kSpawnLocations, slot), saved::kLocationWeight);
}

}  // namespace sim
