// Where the units' marks stand. Units of one owner and kind on one tile, or so close that their
// marks would overlap, share one mark that shows how many they are; a mark that would cover
// another of another owner or kind moves the least way aside, so that none hides another.
#pragma once

#include <vector>

#include "sim/map/map_palette.h"
#include "sim/map/map_scene.h"

namespace sim {

struct UnitMark {
    UnitCategory category = UnitCategory::vehicle;
    Rgb colour{};
    double x = 0;  // its middle, in pixels (its first unit's place, or moved aside from it)
    double y = 0;
    double r = 0;  // half its size; a circle's radius
    std::vector<int> handles;  // the units it stands for, more than one when it shows a count
};

// The half size of a mark for one unit: larger on a closer view, within limits that keep a
// mark visible on the whole level and neighbours apart on a close one.
double unitMarkSize(const MapFrame& frame);

// The marks of the scene's units in the order they are drawn: structures first, vehicles last,
// so that what moves lies on top. `size` is the half size of a mark for one unit.
std::vector<UnitMark> layoutUnitMarks(const MapScene& scene, const MapFrame& frame, double size);

// How far a mark's shape reaches from its middle: a structure's square and a beacon's diamond
// reach further than their half size.
double markReach(const UnitMark& mark);

// The count's words inside a shared mark.
constexpr double kCountTextSize = 7;

}  // namespace sim
