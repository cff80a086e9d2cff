/*
 * Lists the world's units that pass the owner and category filters, one line each with position,
 * owner, nonzero extras and fight group. Then come the fight groups of matching owners, when
 * vehicles may be among the results. Last comes either a count or a placeholder.
 */
#include "sim/views/unit_listing.h"

#include "sim/game/unit_kinds.h"
#include "sim/text/trace.h"
#include "sim/text/typed_position.h"

namespace sim {

namespace {

// Category other, and any value the switch does not name, reads as "unit".
const char* categoryName(int type) {
    switch (unitCategory(type)) {
    case UnitCategory::vehicle: return "vehicle";
    case UnitCategory::structure: return "structure";
    case UnitCategory::beacon: return "beacon";
    case UnitCategory::other: break;
    }
    return "unit";
}

// " NAME VALUE" when the value is not 0: most units carry few of these.
std::string optional(const char* name, int value) {
    // optional("cargo", 3) gives " cargo 3"; a value of 0 gives nothing.
    return value != 0 ? std::string(" ") + name + " " + num(value) : std::string();
}

// "unit:N truck vehicle type 1 at 10,20 (tile 41,19) ..." with the kind's name, "unit:N vehicle
// type 1 ..." without.
std::string describeUnit(const World& world, int handle, const UnitState& unit,
                         bool kindName) {
    std::string line = unitText(handle) + " ";
    if (kindName) {
        const std::string name = unitKindName(unit);
        // A kind without a name leaves the line as if kind names were off.
        if (!name.empty()) line += name + " ";
    }
    line += std::string(categoryName(unit.type)) + " type " + num(unit.type) + " at " +
            typedPositionWithTile(unit.x, unit.y) + " owner " + num(unit.owner) +
            optional("cargo", unit.cargo) + optional("last", unit.last) +
            optional("lights", unit.lights);
    // Shown when either field is nonzero, so a truck of 0,5 still appears.
    if (unit.truckKind != 0 || unit.truckAmount != 0) {
        line += " truck " + num(unit.truckKind) + "," + num(unit.truckAmount);
    }
    const int group = world.groupOf(handle);
    // Group 0 stands for no group here.
    if (group != 0) line += " in " + groupText(group);
    return line;
}

std::string describeGroup(int handle, const GroupState& group) {
    std::string line = groupText(handle) + " owner " + num(group.owner);
    if (group.attacking) line += " attacking";
    line += ":";
    for (const int unit : group.members) line += " " + unitText(unit);
    return line;
}

// An unset filter passes every unit.
bool passes(const UnitListing& listing, const UnitState& unit) {
    return (!listing.owner || *listing.owner == unit.owner) &&
           (!listing.category || *listing.category == unitCategory(unit.type));
}

}  // namespace

std::vector<std::string> describeUnits(const World& world, const UnitListing& listing) {
    std::vector<std::string> lines;
    for (const auto& [handle, unit] : world.units) {
        if (passes(listing, unit)) {
            lines.push_back(describeUnit(world, handle, unit, listing.kindsAndCount));
        }
    }
    // Taken before the groups are added, so the count line counts units only.
    const std::size_t unitCount = lines.size();
    if (!listing.category || *listing.category == UnitCategory::vehicle) {
        for (const auto& [handle, group] : world.groups) {
            if (!listing.owner || *listing.owner == group.owner) {
                lines.push_back(describeGroup(handle, group));
            }
        }
    }
    // With counting on, the count line stands even when nothing passed, as in "0 of 12 units".
    // Otherwise the placeholder appears only when neither a unit line nor a group line was
    // written.
    if (listing.kindsAndCount) {
        lines.push_back(num(static_cast<long long>(unitCount)) + " of " +
                        num(static_cast<long long>(world.units.size())) + " units");
    } else if (lines.empty()) {
        lines.push_back("(no units)");
    }
    return lines;
}

}  // namespace sim
