/*
 * Holds the part that all disaster commands share: reading typed coordinate pairs or stored
 * spawn-location digits, turning typed points into host tiles, and each module's schedule switch,
 * kept as one bit of disasterEnabled. execute chooses the form by a leading 'c' and hands the rest
 * of the text to the subclass. Each reader reports its first failure and returns false, and any
 * character left after the last item fails the whole list.
 */
#include "modules/disaster.h"

#include <cstdint>
#include <ostream>

#include "command/interaction.h"
#include "message/report.h"
#include "message/text_scan.h"
#include "modules/state_ranges.h"

namespace qvn {

namespace {

constexpr std::uint32_t kLargestCoordinate = 2147483647;
constexpr std::uint32_t kOffsetX = 31;
constexpr std::uint32_t kOffsetY = 1;

// One coordinate: a number that fits a signed 32-bit value (a minus sign never does).
bool readCoordinate(const char*& cursor, std::uint32_t& value) {
    if (!readNumber(&cursor, value)) return false;
    // readNumber takes values up to 4294967295; anything above 2147483647 is refused here.
    if (value > kLargestCoordinate) {
        reportInvalidParameter();
        return false;
    }
    return true;
}

// "x,y", the comma right after x.
bool readPair(const char*& cursor, TypedPoint& point) {
    if (!readCoordinate(cursor, point.x)) return false;
    if (*cursor != ',') {
        reportInvalidParameterList();
        return false;
    }
    ++cursor;
    return readCoordinate(cursor, point.y);
}

bool atEnd(const char* cursor) {
    if (*cursor == '\0') return true;
    reportInvalidParameterList();
    return false;
}

}  // namespace

// For example, typed (10, 5) becomes LOCATION(41, 4).
LOCATION toInternal(TypedPoint typed) {
    return LOCATION(static_cast<std::int32_t>(typed.x + kOffsetX),
                    static_cast<std::int32_t>(typed.y - kOffsetY));
}

DisasterMod::DisasterMod(CommandState* state, std::uint32_t enableBit)
    : state(state), enableBit(enableBit) {
    // Constructing the module switches its schedule on.
    setBit(&state->disasterEnabled, enableBit);
}

void DisasterMod::interact(int op, int index) {
    switch (op) {
    case inopSave:
        // Writes, for example, "start meteor" or "stop meteor".
        commandOutput() << (testBit(&state->disasterEnabled, enableBit) ? "start " : "stop ")
                        << name() << '\n';
        break;
    case inopStart:
    case inopStop:
        // The switch belongs to the whole module; a slot number means nothing here.
        if (index != kAllSlots) {
            reportInvalidParameterList();
        } else if (op == inopStart) {
            setBit(&state->disasterEnabled, enableBit);
        } else {
            clearBit(&state->disasterEnabled, enableBit);
        }
        break;
    default:
        reportNotSupported(op);
    }
}

int DisasterMod::request(int op) {
    return refuseRequest(op);
}

void DisasterMod::execute(const char* args, ::BasicSControl& control) {
    // Null arguments read as empty text, which goes to the coordinate form.
    const char* text = args != nullptr ? args : "";
    if (text[0] == 'c') {
        executeLocations(text + 1, control);
    } else {
        executeCoordinates(text, control);
    }
}

bool DisasterMod::readCoordinates(const char* args, TypedPoint* points, int count) {
    const char* cursor = args;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // Pairs need at least one white-space character between them: "1,2 3,4" passes, while
            // "1,2,3,4" fails at the second comma.
            if (cursor == skipWhiteSpace(cursor)) {
                reportInvalidParameterList();
                return false;
            }
            cursor = skipWhiteSpace(cursor);
        }
        if (!readPair(cursor, points[i])) return false;
    }
    return atEnd(cursor);
}

bool DisasterMod::readLocations(const char* args, LOCATION* points, int count) const {
    const char* cursor = args;
    for (int i = 0; i < count; ++i) {
        cursor = skipWhiteSpace(cursor);
        // Each location is one digit, 0 to 9, and digits may touch, since white space is only
        // skipped: for two locations "12" reads 1 and then 2.
        if (!isDecimalDigit(*cursor)) {
            reportInvalidParameterList();
            return false;
        }
        // A location never set still has its stored coordinates (0, 0 in a new game).
        const SpawnLocation& location = spawnLocation(*state, *cursor - '0');
        points[i] = LOCATION(location.x, location.y);
        ++cursor;
    }
    return atEnd(cursor);
}

}  // namespace qvn
