/*
 * Gives unit types the names the console uses. The two starting kinds get words, and other units
 * get the grp letters of their type and cargo, looked up in two small tables.
 */
#include "sim/game/unit_kinds.h"

namespace sim {

namespace {

char letterOf(const std::vector<GroupLetter>& table, int id) {
    for (const GroupLetter& entry : table) {
        if (entry.id == id) return entry.letter;
    }
    // 0 marks an id with no letter.
    return 0;
}

// The level's own words for the kinds of its starting units.
constexpr int kTruck = 1;
constexpr int kStructureCarrier = 2;

}  // namespace

const std::vector<GroupLetter>& secondTypeLetters() {
    static const std::vector<GroupLetter> table = {
        {'A', 59}, {'e', 60}, {'L', 61}, {'M', 62}, {'R', 63}, {'r', 64},
        {'s', 65}, {'N', 66}, {'E', 70}, {'S', 71}, {'T', 72}, {'C', 73}};
    return table;
}

const std::vector<GroupLetter>& vehicleLetters() {
    static const std::vector<GroupLetter> table = {{'C', 4}, {'L', 5}, {'P', 6}, {'T', 7}};
    return table;
}

std::string groupLetters(int vehicleType, int secondType) {
    const char second = letterOf(secondTypeLetters(), secondType);
    const char vehicle = letterOf(vehicleLetters(), vehicleType);
    if (second == 0 || vehicle == 0) return "";
    // The second-type letter comes first: vehicle type 5 with second type 59 gives "AL".
    return std::string{second, vehicle};
}

std::string unitKindName(const UnitState& unit) {
    if (unit.type == kTruck) return "truck";
    if (unit.type == kStructureCarrier) return "structure carrier";
    // For any other unit the cargo is read as the second type, so a unit whose type or cargo has
    // no letter gets an empty name.
    return groupLetters(unit.type, unit.cargo);
}

}  // namespace sim
