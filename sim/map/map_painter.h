// The map picture's drawing, the same for every file format: ground and grid, the base's walls,
// the strikes, the units, the fight groups, the spawn locations, the title and the legend.
#pragma once

#include "sim/map/map_canvas.h"
#include "sim/map/map_scene.h"

namespace sim {

// Paints `scene` onto `canvas`, which is `frame.width()` by `frame.height()` pixels.
void paintMap(const MapScene& scene, const MapFrame& frame, MapCanvas& canvas);

}  // namespace sim
