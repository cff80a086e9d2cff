/*
 * Decodes unit triples from a copy of the save region and turns ids and stored coordinates into
 * the text players type, looking letters up in two small tables.
 */
#include "sim/region_fields.h"

#include "sim/trace.h"

namespace sim {

namespace {

// The letters that name second types and vehicle types in a group definition.
struct Letter {
    char letter;
    int id;
};
constexpr Letter kSecondTypes[] = {{'A', 59}, {'e', 60}, {'L', 61}, {'M', 62}, {'R', 63}, {'r', 64},
                                   {'s', 65}, {'N', 66}, {'E', 70}, {'S', 71}, {'T', 72}, {'C', 73}};
constexpr Letter kVehicles[] = {{'C', 4}, {'L', 5}, {'P', 6}, {'T', 7}};

template <std::size_t N>
char letterOf(const Letter (&table)[N], int id) {
    for (const Letter& entry : table) {
        if (entry.id == id) return entry.letter;
    }
    // The NUL character marks an id with no letter.
    return 0;
}

}  // namespace

// The address is the groupDefs offset, plus whole GroupDef records for earlier slots, plus whole
// UnitSpec records for earlier triples; nothing is bounds-checked, so slot and index must be in
// range.
UnitSpec unitSpecAt(const unsigned char* region, int slot, int index) {
    const unsigned char* triple =
        region + STATE_FIELD(groupDefs) + slot * sizeof(GroupDef) + index * sizeof(UnitSpec);
    return UnitSpec{triple[0], triple[1], triple[2]};
}

std::string unitLetters(const UnitSpec& unitSpec) {
    const char second = letterOf(kSecondTypes, unitSpec.secondType);
    const char vehicle = letterOf(kVehicles, unitSpec.vehicleType);
    // Both letters must be known: vehicle 5 with second type 61 gives "LL", vehicle 9 with second
    // type 61 gives "[9/61]".
    if (second != 0 && vehicle != 0) return std::string{second, vehicle};
    return "[" + num(unitSpec.vehicleType) + "/" + num(unitSpec.secondType) + "]";
}

std::string unitSpecText(const UnitSpec& unitSpec) {
    return unitLetters(unitSpec) + num(unitSpec.count);
}

std::string typedPosition(std::uint32_t x, std::uint32_t y) {
    // Unsigned wraparound, then a signed cast: stored 41,19 gives "10,20", and stored x 0 gives
    // -31.
    return num(static_cast<std::int32_t>(x - 31u)) + "," + num(static_cast<std::int32_t>(y + 1u));
}

}  // namespace sim
