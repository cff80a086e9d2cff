// The Windows host has no cairo: it draws the map as SVG only.
#include "sim/map/map_formats.h"
#include "sim/text/scenario_error.h"

namespace sim {

void writePngMap(const MapScene&, const MapFrame&, const std::filesystem::path&) {
    throw ScenarioError("a PNG map is drawn by the simulator's Linux build only: ask for an .svg "
                        "file here (:show map FILE.svg)");
}

}  // namespace sim
