/*
 * Formats host tiles as typed positions: tile 41,19 gives 10,20, and with its tile gives 10,20
 * (tile 41,19).
 */
#include "sim/text/typed_position.h"

#include "sim/text/trace.h"

namespace sim {

std::string typedPosition(std::int32_t tileX, std::int32_t tileY) {
    return num(typedX(tileX)) + "," + num(typedY(tileY));
}

std::string typedPositionWithTile(std::int32_t tileX, std::int32_t tileY) {
    return typedPosition(tileX, tileY) + " (tile " + num(tileX) + "," + num(tileY) + ")";
}

}  // namespace sim
