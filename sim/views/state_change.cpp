#include "sim/views/state_change.h"

#include <cstring>

#include "sim/text/region_bytes.h"
#include "sim/text/trace.h"
#include "sim/text/typed_position.h"
#include "sim/game/unit_kinds.h"
#include "sim/game/world.h"

namespace sim {

namespace {

// Triple `index` of group definition `slot`.
UnitSpec unitSpecAt(const unsigned char* region, int slot, int index) {
    const unsigned char* triple = region + SIM_STATE_FIELD(groupDefs) + slot * sizeof(GroupDef) +
                                  index * sizeof(UnitSpec);
    return UnitSpec{triple[0], triple[1], triple[2]};
}

// "LP"; a pair without letters shows its ids as [vehicle/second].
std::string unitLetters(const UnitSpec& unit) {
    const std::string letters = groupLetters(unit.vehicleType, unit.secondType);
    if (!letters.empty()) return letters;
    return "[" + num(unit.vehicleType) + "/" + num(unit.secondType) + "]";
}

constexpr const char* kDisasterNames[] = {"meteor", "quake", "vortex", "storm"};
// More changes than this (a loaded saved game) are summed up instead of listed.
constexpr std::size_t kMostListed = 4;

class Comparison {
public:
    Comparison(const unsigned char* before, const unsigned char* after, const World& world)
        : before_(before), after_(after), world_(world) {}

    bool differs(std::size_t offset, std::size_t size) const {
        return std::memcmp(before_ + offset, after_ + offset, size) != 0;
    }

    void groups(std::vector<std::string>& changes) const {
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::size_t offset = SIM_STATE_FIELD(groupDefs) + slot * sizeof(GroupDef);
            if (!differs(offset, sizeof(GroupDef))) continue;
            const int added = vehicles(after_, slot) - vehicles(before_, slot);
            std::string holds;
            for (int i = 0; i < GroupDef::kSpecs; ++i) {
                const UnitSpec unit = unitSpecAt(after_, slot, i);
                if (unit.count == 0) break;
                holds += (holds.empty() ? "" : ", ") + num(unit.count) + " " + unitLetters(unit);
            }
            std::string change = "group " + num(slot);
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
            const std::size_t offset =
                SIM_STATE_FIELD(spawnLocations) + slot * sizeof(SpawnLocation);
            if (!differs(offset, sizeof(SpawnLocation))) continue;
            const unsigned char* entry = after_ + offset;
            const int weight = entry[offsetof(SpawnLocation, weight)];
            std::string change = "location " + num(slot);
            if (weight == 0) {
                change += " cleared";
            } else {
                change += " set to " + typedPosition(readInt(entry), readInt(entry + 4)) +
                          " weight " + num(weight);
            }
            changes.push_back(change);
        }
    }

    void timeEntries(std::vector<std::string>& changes) const {
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::size_t entry = SIM_STATE_FIELD(timeEntries) + slot * sizeof(TimeEntry);
            const std::size_t trigger = SIM_STATE_FIELD(timeTriggers) + slot * sizeof(Trigger);
            const bool armed = testBit(after_ + SIM_STATE_FIELD(timeArmed), slot);
            if (!differs(entry, sizeof(TimeEntry)) && !differs(trigger, sizeof(Trigger)) &&
                armed == testBit(before_ + SIM_STATE_FIELD(timeArmed), slot)) {
                continue;
            }
            std::string change = "time entry " + num(slot);
            if (readInt(after_ + entry) == 0) {
                changes.push_back(change + " removed");
                continue;
            }
            change += armed ? " armed" + dueText(readInt(after_ + trigger)) : " defined, not armed";
            if (after_[entry + offsetof(TimeEntry, repeat)] == 1) change += ", repeats";
            changes.push_back(change);
        }
    }

    void disasters(std::vector<std::string>& changes) const {
        const unsigned char* before = before_ + SIM_STATE_FIELD(disasterEnabled);
        const unsigned char* after = after_ + SIM_STATE_FIELD(disasterEnabled);
        for (unsigned bit = 0; bit < 4; ++bit) {
            if (testBit(before, bit) == testBit(after, bit)) continue;
            changes.push_back(std::string(kDisasterNames[bit]) + " schedule " +
                              (testBit(after, bit) ? "on" : "off"));
        }
    }

    void eventTimer(std::vector<std::string>& changes) const {
        const std::size_t flags = SIM_STATE_FIELD(eventFlags);
        const bool running = testBit(after_ + flags, 0);
        // The two delays lie side by side.
        if (!differs(SIM_STATE_FIELD(eventTimer), 4) &&
            !differs(SIM_STATE_FIELD(eventDelayMin), 8) && running == testBit(before_ + flags, 0)) {
            return;
        }
        const std::uint32_t delayMin = read32(after_ + SIM_STATE_FIELD(eventDelayMin));
        const std::uint32_t delayMax = read32(after_ + SIM_STATE_FIELD(eventDelayMax));
        if (delayMin == 0) {
            changes.push_back("event timer removed");
        } else if (!running) {
            changes.push_back("event timer stopped");
        } else {
            changes.push_back("event timer every " + num(delayMin) +
                              (delayMax != 0 ? ".." + num(delayMax) : "") +
                              dueText(readInt(after_ + SIM_STATE_FIELD(eventTimer))));
        }
    }

    void shower(std::vector<std::string>& changes) const {
        const std::size_t flags = SIM_STATE_FIELD(eventFlags);
        const bool running = testBit(after_ + flags, 1);
        const bool wasRunning = testBit(before_ + flags, 1);
        if (running && !wasRunning) {
            changes.push_back("meteor shower started");
        } else if (!running && wasRunning) {
            changes.push_back("meteor shower over");
        } else if (running && differs(SIM_STATE_FIELD(swarmStrikes), 4)) {
            changes.push_back("meteor shower strike " +
                              num(readInt(after_ + SIM_STATE_FIELD(swarmStrikes))) + " of 10");
        }
    }

    void fightGroups(std::vector<std::string>& changes) const {
        const int before = before_[SIM_STATE_FIELD(fightGroupCount)];
        const int after = after_[SIM_STATE_FIELD(fightGroupCount)];
        if (before != after) {
            changes.push_back("fight groups " + num(after) + ", " +
                              num(after > before ? after - before : before - after) +
                              (after > before ? " added" : " gone"));
        }
        if (differs(SIM_STATE_FIELD(enemyPlayer), 4)) {
            changes.push_back("enemy player " +
                              num(readInt(after_ + SIM_STATE_FIELD(enemyPlayer))));
        }
    }

    void version(std::vector<std::string>& changes) const {
        if (differs(offsetof(SaveRegion, versionBuffer), sizeof(SaveRegion::versionBuffer))) {
            changes.push_back("version mark written");
        }
    }

private:
    static int vehicles(const unsigned char* region, int slot) {
        int total = 0;
        for (int i = 0; i < GroupDef::kSpecs; ++i) {
            const UnitSpec unit = unitSpecAt(region, slot, i);
            if (unit.count == 0) break;
            total += unit.count;
        }
        return total;
    }

    // ", fires at 1100" for a trigger the host knows.
    std::string dueText(int trigger) const {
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
    if (before.size() != kSaveRegionSize || after.size() != kSaveRegionSize) return {};
    const Comparison comparison(before.data(), after.data(), world);
    std::vector<std::string> changes;
    comparison.version(changes);
    comparison.groups(changes);
    comparison.locations(changes);
    comparison.timeEntries(changes);
    comparison.disasters(changes);
    comparison.eventTimer(changes);
    comparison.shower(changes);
    comparison.fightGroups(changes);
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
