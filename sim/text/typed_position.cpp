#include "sim/text/typed_position.h"

#include "sim/text/trace.h"

namespace sim {

std::string typedPosition(std::int32_t hostX, std::int32_t hostY) {
    return num(typedX(hostX)) + "," + num(typedY(hostY));
}

std::string typedPositionWithTile(std::int32_t hostX, std::int32_t hostY) {
    return typedPosition(hostX, hostY) + " (tile " + num(hostX) + "," + num(hostY) + ")";
}

}  // namespace sim
