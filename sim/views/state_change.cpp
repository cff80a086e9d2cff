/*
 * Turns two copies of the save region into short descriptions of what a handled line changed.
 * Comparison reads both copies through the region's part descriptions and has one method per area
 * of state. Each method appends its changes to a shared list, and regionChanges calls them in a
 * fixed order and then caps the list. Only named bytes are compared, so bytes between members
 * never count as a change. Trigger handles are looked up in the world to say when they fire.
 */
#include "sim/views/state_change.h"

#include <algorithm>
#include <iterator>

#include "sim/text/region_bytes.h"
#include "sim/text/trace.h"
#include "sim/text/typed_position.h"
#include "sim/game/unit_kinds.h"
#include "sim/game/world.h"

namespace sim {

namespace {

// "LP"; a pair without letters shows its ids as [vehicle/second].
std::string unitLetters(const UnitSpec& unit) {
    // Pairs that groupLetters has no letters for fall back to their numeric ids.
    const std::string letters = groupLetters(unit.vehicleType, unit.secondType);
    if (!letters.empty()) return letters;
    return "[" + num(unit.vehicleType) + "/" + num(unit.secondType) + "]";
}

// Indexed by bit of the disaster-enabled field, from bit 0 (meteor) to bit 3 (storm).
constexpr const char* kDisasterNames[] = {"meteor", "quake", "vortex", "storm"};
// More changes than this (a loaded saved game) are summed up instead of listed.
constexpr std::size_t kMostListed = 4;

class Comparison {
public:
    // Only pointers are kept, so both copies and the world must outlive the object; regionChanges
    // uses it only within its own call.
    Comparison(const unsigned char* before, const unsigned char* after, const World& world)
        : before_(before), after_(after), world_(world) {}

    // Whether element `index` of a field changed in its named bytes.
    bool differs(const saved::Part& field, std::size_t index = 0) const {
        return namedBytesDiffer(before_, after_, field, index);
    }

    void groups(std::vector<std::string>& changes) const {
        for (int slot = 0; slot < kSlots; ++slot) {
            if (!differs(saved::kGroupDefs, slot)) continue;
            // Vehicle totals are compared, and only growth is reported as added; a group that
            // shrank shows its new contents alone. For example, 3 before and 6 after gives "group
            // 0 now holds 6 LP, 3 added".
            const int added = heldVehicles(after_, slot) - heldVehicles(before_, slot);
            std::string holds;
            for (int i = 0; i < GroupDef::kSpecs; ++i) {
                const UnitSpec unit = unitSpecAt(after_, slot, i);
                if (unit.count == 0) break;
                holds += (holds.empty() ? "" : ", ") + num(unit.count) + " " + unitLetters(unit);
            }
            std::string change = "group " + num(slot);
            // No spec left in the after copy means the definition was emptied.
            if (holds.empty()) {
                change += " emptied";
            } else {
                change += " now holds " + holds;
                if (added > 0) change += ", " + num(added) + " added";
            }
            changes.push_back(change);
        }
    }

    void locations(std::vector<std::string>& changes) const {
        for (int slot = 0; slot < kSlots; ++slot) {
            // Only the parts told here: another command's member of a location tells itself.
            const unsigned char* was = partAt(before_, saved::kSpawnLocations, slot);
            const unsigned char* entry = partAt(after_, saved::kSpawnLocations, slot);
            const saved::Part* told[] = {&saved::kLocationX, &saved::kLocationY,
                                         &saved::kLocationWeight};
            // A slot is reported only when its x, y or weight changed.
            if (std::none_of(std::begin(told), std::end(told), [&](const saved::Part* part) {
                    return namedBytesDiffer(was, entry, *part, 0);
                })) {
                continue;
            }
            const int weight = *partAt(entry, saved::kLocationWeight);
            std::string change = "location " + num(slot);
            // A weight of 0 marks the slot as not set, whatever its position bytes hold.
            if (weight == 0) {
                change += " cleared";
            } else {
                change += " set to " +
                          typedPosition(readInt(partAt(entry, saved::kLocationX)),
                                        readInt(partAt(entry, saved::kLocationY))) +
                          " weight " + num(weight);
            }
            changes.push_back(change);
        }
    }

    void timeEntries(std::vector<std::string>& changes) const {
        for (int slot = 0; slot < kSlots; ++slot) {
            const unsigned char* entry = partAt(after_, saved::kTimeEntries, slot);
            const bool armed = testBit(partAt(after_, saved::kTimeArmed), slot);
            // An entry counts as changed when its own bytes, its trigger handle or its armed bit
            // differ.
            if (!differs(saved::kTimeEntries, slot) && !differs(saved::kTimeTriggers, slot) &&
                armed == testBit(partAt(before_, saved::kTimeArmed), slot)) {
                continue;
            }
            std::string change = "time entry " + num(slot);
            // A delay of 0 in the after copy means the entry is gone, and nothing more is said
            // about it.
            if (readInt(partAt(entry, saved::kEntryDelay)) == 0) {
                changes.push_back(change + " removed");
                continue;
            }
            // dueText adds the firing time only for a trigger the world knows, so an armed entry
            // with an unknown trigger reads just "armed".
            change += armed ? " armed" + dueText(readInt(partAt(after_, saved::kTimeTriggers, slot)))
                            : " defined, not armed";
            if (*partAt(entry, saved::kEntryRepeat) == 1) change += ", repeats";
            changes.push_back(change);
        }
    }

    void disasters(std::vector<std::string>& changes) const {
        const unsigned char* before = partAt(before_, saved::kDisasterEnabled);
        const unsigned char* after = partAt(after_, saved::kDisasterEnabled);
        for (unsigned bit = 0; bit < 4; ++bit) {
            // Each schedule bit that flipped gives its own change; unchanged bits give none.
            if (testBit(before, bit) == testBit(after, bit)) continue;
            changes.push_back(std::string(kDisasterNames[bit]) + " schedule " +
                              (testBit(after, bit) ? "on" : "off"));
        }
    }

    void eventTimer(std::vector<std::string>& changes) const {
        const bool running = testBit(partAt(after_, saved::kEventFlags), 0);
        // A change in the timer handle, either delay or running bit 0 counts as a change.
        if (!differs(saved::kEventTimer) && !differs(saved::kEventDelayMin) &&
            !differs(saved::kEventDelayMax) &&
            running == testBit(partAt(before_, saved::kEventFlags), 0)) {
            return;
        }
        const std::uint32_t delayMin = read32(partAt(after_, saved::kEventDelayMin));
        const std::uint32_t delayMax = read32(partAt(after_, saved::kEventDelayMax));
        // A zero minimum delay is checked first, so it reads as removed even when the running bit
        // is still set.
        if (delayMin == 0) {
            changes.push_back("event timer removed");
        } else if (!running) {
            changes.push_back("event timer stopped");
        } else {
            changes.push_back("event timer every " + num(delayMin) +
                              (delayMax != 0 ? ".." + num(delayMax) : "") +
                              dueText(readInt(partAt(after_, saved::kEventTimer))));
        }
    }

    void shower(std::vector<std::string>& changes) const {
        const bool running = testBit(partAt(after_, saved::kEventFlags), 1);
        const bool wasRunning = testBit(partAt(before_, saved::kEventFlags), 1);
        // A start or an end is reported instead of the strike count. The count is reported only
        // while the shower runs in both copies.
        if (running && !wasRunning) {
            changes.push_back("meteor shower started");
        } else if (!running && wasRunning) {
            changes.push_back("meteor shower over");
        } else if (running && differs(saved::kSwarmStrikes)) {
            changes.push_back("meteor shower strike " +
                              num(readInt(partAt(after_, saved::kSwarmStrikes))) + " of 10");
        }
    }

    void fightGroups(std::vector<std::string>& changes) const {
        // The count is read as a single byte, and the difference is shown without a sign: 2 before
        // and 5 after gives "fight groups 5, 3 added".
        const int before = *partAt(before_, saved::kFightGroupCount);
        const int after = *partAt(after_, saved::kFightGroupCount);
        if (before != after) {
            changes.push_back("fight groups " + num(after) + ", " +
                              num(after > before ? after - before : before - after) +
                              (after > before ? " added" : " gone"));
        }
        if (differs(saved::kEnemyPlayer)) {
            changes.push_back("enemy player " + num(readInt(partAt(after_, saved::kEnemyPlayer))));
        }
    }

    void version(std::vector<std::string>& changes) const {
        if (differs(saved::kVersionBuffer)) {
            changes.push_back("version mark written");
        }
    }

private:
    // ", fires at 1100" for a trigger the host knows.
    std::string dueText(int trigger) const {
        // Returns an empty string when the world has no trigger with this handle.
        const auto found = world_.triggers.find(trigger);
        if (found == world_.triggers.end()) return "";
        return ", fires at " + num(found->second.due);
    }

    const unsigned char* before_;
    const unsigned char* after_;
    const World& world_;
};

}  // namespace

std::vector<std::string> regionChanges(const std::vector<unsigned char>& before,
                                       const std::vector<unsigned char>& after,
                                       const World& world) {
    // A copy of the wrong size gives no changes, which joinChanges shows as "nothing changed".
    if (before.size() != kSaveRegionSize || after.size() != kSaveRegionSize) return {};
    const Comparison comparison(before.data(), after.data(), world);
    std::vector<std::string> changes;
    // The call order is the order of the list, so the cap keeps the earliest areas: the version
    // mark first, fight groups last.
    comparison.version(changes);
    comparison.groups(changes);
    comparison.locations(changes);
    comparison.timeEntries(changes);
    comparison.disasters(changes);
    comparison.eventTimer(changes);
    comparison.shower(changes);
    comparison.fightGroups(changes);
    // With 6 changes, the first 4 are kept and the fourth ends with "; and 2 more".
    if (changes.size() > kMostListed) {
        const long long more = static_cast<long long>(changes.size() - kMostListed);
        changes.resize(kMostListed);
        changes.back() += "; and " + num(more) + " more";
    }
    return changes;
}

std::string joinChanges(const std::vector<std::string>& changes) {
    if (changes.empty()) return kNothingChanged;
    std::string line;
    for (const std::string& change : changes) line += (line.empty() ? "" : "; ") + change;
    return line;
}

}  // namespace sim
