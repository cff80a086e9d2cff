/*
 * Renders the module's console state from one copy of the save region as a list of short lines.
 * The sections come in a fixed order: version, last line, groups, locations, time entries,
 * disasters, events and fight groups. Each describe function reads its fields through the part
 * descriptions and appends to the shared list. Unused group, location and time slots give no line,
 * while the disaster, event and fight-group sections always give at least one.
 */
#include "sim/views/state_report.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "mission/core/save_region.h"
#include "sim/text/c_string.h"
#include "sim/text/region_bytes.h"
#include "sim/text/trace.h"
#include "sim/text/typed_position.h"
#include "sim/game/unit_kinds.h"

namespace sim {

namespace {

// Text kept in a fixed area: up to its NUL, or the whole area.
std::string areaText(const unsigned char* bytes, std::size_t size) {
    // Without a NUL the whole area is taken, so a full area still reads in full and nothing past
    // it is read.
    const void* nul = std::memchr(bytes, 0, size);
    const std::size_t length =
        nul != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - bytes)
                       : size;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

// InitProc writes the version text behind this mark; a loaded game is checked against both.
constexpr std::string_view kVersionMark = "aBcDeFgHiJ";

// "version 0.4.3-158"; the raw buffer only when it holds no version mark.
std::string versionLine(const std::string& buffer) {
    // An empty buffer, whose first byte is NUL, means InitProc has not written it yet.
    if (buffer.empty()) return "version: none yet (InitProc writes it)";
    // Only a buffer that starts with the mark is read as a version, and the text after the mark is
    // shown.
    if (buffer.compare(0, kVersionMark.size(), kVersionMark) == 0) {
        return "version " + buffer.substr(kVersionMark.size());
    }
    // Otherwise the buffer is quoted, so any control bytes in it show as escapes.
    return "version: no version mark, the buffer holds " + quoteCString(buffer);
}

// "LP3"; a pair without letters shows its ids as [vehicle/second].
std::string unitSpecText(const UnitSpec& unitSpec) {
    const std::string letters = groupLetters(unitSpec.vehicleType, unitSpec.secondType);
    const std::string text =
        !letters.empty() ? letters
                         : "[" + num(unitSpec.vehicleType) + "/" + num(unitSpec.secondType) + "]";
    // The count follows the letters with no blank: LP with count 3 gives LP3.
    return text + num(unitSpec.count);
}

void describeGroups(const unsigned char* region, std::vector<std::string>& lines) {
    for (int slot = 0; slot < kSlots; ++slot) {
        std::string line;
        for (int i = 0; i < GroupDef::kSpecs; ++i) {
            const UnitSpec unitSpec = unitSpecAt(region, slot, i);
            // A count of 0 ends a definition's list, and a definition with no specs gives no line.
            if (unitSpec.count == 0) break;
            line += " " + unitSpecText(unitSpec);
        }
        if (!line.empty()) lines.push_back("grp " + num(slot) + line);
    }
}

void describeLocations(const unsigned char* region, std::vector<std::string>& lines) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const unsigned char* entry = partAt(region, saved::kSpawnLocations, slot);
        const int weight = *partAt(entry, saved::kLocationWeight);
        // Weight 0 marks an unset slot, which is skipped.
        if (weight == 0) continue;
        std::string line = "loc " + num(slot) + " " +
                           typedPosition(readInt(partAt(entry, saved::kLocationX)),
                                         readInt(partAt(entry, saved::kLocationY)));
        // Weight 1 is left out: "loc 2 10,20" means weight 1, and "loc 2 10,20 5" means weight 5.
        if (weight != 1) line += " " + num(weight);
        lines.push_back(line);
    }
}

void describeTimeEntries(const unsigned char* region, std::vector<std::string>& lines) {
    const unsigned char* armed = partAt(region, saved::kTimeArmed);
    for (int slot = 0; slot < kSlots; ++slot) {
        const unsigned char* entry = partAt(region, saved::kTimeEntries, slot);
        const std::int32_t delay = readInt(partAt(entry, saved::kEntryDelay));
        // A zero delay marks an unused entry.
        if (delay == 0) continue;
        const std::int32_t delayMax = readInt(partAt(entry, saved::kEntryDelayMax));
        // For example, "time 0 100,200 R: armed trigger:7" for a repeating entry with both delays.
        std::string line = "time " + num(slot) + " " + num(delay);
        if (delayMax != 0) line += "," + num(delayMax);
        if (*partAt(entry, saved::kEntryRepeat) == 1) line += " R";
        // The armed bits share one field, with bit n for entry n.
        if (testBit(armed, static_cast<unsigned>(slot))) {
            line += ": armed " + triggerText(readInt(partAt(region, saved::kTimeTriggers, slot)));
        } else {
            line += ": not armed";
        }
        lines.push_back(line);
    }
}

void describeDisasters(const unsigned char* region, std::vector<std::string>& lines) {
    static const char* const kNames[] = {"meteor", "quake", "vortex", "storm"};
    const unsigned char* enabled = partAt(region, saved::kDisasterEnabled);
    std::string line = "disasters:";
    for (unsigned bit = 0; bit < 4; ++bit) {
        line += std::string(bit == 0 ? " " : ", ") + kNames[bit] +
                (testBit(enabled, bit) ? " on" : " off");
    }
    lines.push_back(line);
}

void describeEvents(const unsigned char* region, std::vector<std::string>& lines) {
    const unsigned char* flags = partAt(region, saved::kEventFlags);
    const std::uint32_t delayMin = read32(partAt(region, saved::kEventDelayMin));
    const std::uint32_t delayMax = read32(partAt(region, saved::kEventDelayMax));
    std::string line = "evnt";
    // A minimum of 100, a maximum of 200 and running with trigger 4 gives "evnt 100,200: running
    // trigger:4".
    if (delayMin != 0) line += " " + num(delayMin);
    if (delayMax != 0) line += "," + num(delayMax);
    if (testBit(flags, 0)) {
        line += ": running " + triggerText(readInt(partAt(region, saved::kEventTimer)));
    } else {
        // When not running, a set minimum delay reads "stopped" and a zero one reads "not set".
        line += delayMin != 0 ? ": stopped" : ": not set";
    }
    lines.push_back(line);
    // The shower line appears only while bit 1 of the event flags is set.
    if (!testBit(flags, 1)) return;
    std::string shower = "shower: strikes " + num(readInt(partAt(region, saved::kSwarmStrikes))) +
                         ", " + triggerText(readInt(partAt(region, saved::kSwarmTimer))) +
                         ", targets ";
    // Every target slot is listed, set or not, each with its tile.
    for (int i = 0; i < kSlots; ++i) {
        const unsigned char* target = partAt(region, saved::kSwarmTargets, i);
        const std::string place = typedPositionWithTile(readInt(partAt(target, saved::kTargetX)),
                                                        readInt(partAt(target, saved::kTargetY)));
        shower += (i == 0 ? "" : ", ") + place;
    }
    lines.push_back(shower);
}

void describeFightGroups(const unsigned char* region, std::vector<std::string>& lines) {
    const int count = *partAt(region, saved::kFightGroupCount);
    std::string line = "fight groups " + num(count);
    if (count != 0) line += ":";
    // The count is read as one byte and is shown in full, but no more than kFightGroups handles
    // are listed.
    for (int i = 0; i < count && i < kFightGroups; ++i) {
        line += " " + groupText(readInt(partAt(region, saved::kFightGroups, i)));
    }
    lines.push_back(line);
    // The module chooses the enemy at its first spawn; 0 means it has not chosen yet.
    const int enemy = readInt(partAt(region, saved::kEnemyPlayer));
    lines.push_back(enemy == 0 ? "enemy player: not chosen yet" : "enemy player " + num(enemy));
}

}  // namespace

std::vector<std::string> describeConsoleState(const unsigned char* region) {
    std::vector<std::string> lines;
    // The version and the last line come first, each read from its fixed area up to its NUL.
    lines.push_back(versionLine(areaText(partAt(region, saved::kVersionBuffer),
                                         saved::kVersionBuffer.size)));
    // The last line is quoted, so its control bytes show as escapes.
    lines.push_back("last line " + quoteCString(areaText(partAt(region, saved::kLastLine),
                                                         saved::kLastLine.size)));
    describeGroups(region, lines);
    describeLocations(region, lines);
    describeTimeEntries(region, lines);
    describeDisasters(region, lines);
    describeEvents(region, lines);
    describeFightGroups(region, lines);
    return lines;
}

}  // namespace sim
