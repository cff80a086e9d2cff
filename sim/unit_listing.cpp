/*
 * Parses the words of `:show units` into a UnitFilter, then lists the units that pass it, then the
 * matching fight groups. An absent filter field lets everything through.
 */
#include "sim/unit_listing.h"

#include <map>

#include "sim/scenario_error.h"
#include "sim/scenario_syntax.h"
#include "sim/trace.h"
#include "sim/unit_kinds.h"
#include "sim/world_report.h"

namespace sim {

namespace {

const char* const kFilterForm = "expected :show units [PLAYER] [vehicles|structures|beacons]";

std::optional<UnitCategory> categoryWord(const std::string& word) {
    // The singular and plural of each word map to the same category.
    static const std::map<std::string, UnitCategory> words = {
        {"vehicle", UnitCategory::vehicle},     {"vehicles", UnitCategory::vehicle},
        {"structure", UnitCategory::structure}, {"structures", UnitCategory::structure},
        {"beacon", UnitCategory::beacon},       {"beacons", UnitCategory::beacon},
    };
    const auto found = words.find(word);
    if (found == words.end()) return std::nullopt;
    return found->second;
}

bool passes(const UnitFilter& filter, const UnitState& unit) {
    return (!filter.owner || *filter.owner == unit.owner) &&
           (!filter.category || *filter.category == unitCategory(unit.type));
}

}  // namespace

UnitFilter parseUnitFilter(const std::vector<std::string>& words) {
    UnitFilter filter;
    // A filter holds at most one owner and one category, so more than two words can never be
    // valid.
    if (words.size() > 2) throw ScenarioError(kFilterForm);
    for (const std::string& word : words) {
        if (const std::optional<UnitCategory> category = categoryWord(word)) {
            if (filter.category) throw ScenarioError(kFilterForm);
            filter.category = category;
            continue;
        }
        // A word that is not a category is taken as the owner. A second owner, like a second
        // category, is an error.
        if (filter.owner) throw ScenarioError(kFilterForm);
        try {
            // Owners run from -1 to kPlayerSlots - 1. Any failure to parse is thrown again with
            // the expected form and the offending word.
            filter.owner = static_cast<int>(parseNumber(word, -1, kPlayerSlots - 1));
        } catch (const ScenarioError&) {
            throw ScenarioError(std::string(kFilterForm) + ", not \"" + word + "\"");
        }
    }
    return filter;
}

std::vector<std::string> describeUnits(const World& world, const UnitFilter& filter) {
    std::vector<std::string> lines;
    for (const auto& [handle, unit] : world.units) {
        if (!passes(filter, unit)) continue;
        const std::string name = unitKindName(unit);
        std::string line = describeUnit(world, handle, unit);
        // "unit:N vehicle ..." becomes "unit:N truck vehicle ...".
        if (!name.empty()) line.insert(unitText(handle).size() + 1, name + " ");
        lines.push_back(line);
    }
    // The count is taken before groups are added, so it covers units alone. The second number
    // counts every unit in the world, filtered or not, for example "3 of 10 units".
    const std::size_t unitCount = lines.size();
    // Groups hold vehicles, so a filter for structures or beacons leaves them out.
    if (!filter.category || *filter.category == UnitCategory::vehicle) {
        for (const auto& [handle, group] : world.groups) {
            if (!filter.owner || *filter.owner == group.owner) {
                lines.push_back(describeGroup(handle, group));
            }
        }
    }
    lines.push_back(num(static_cast<long long>(unitCount)) + " of " +
                    num(static_cast<long long>(world.units.size())) + " units");
    return lines;
}

}  // namespace sim
