// The map picture as SVG text, the same bytes from every build for the same scene.
#include "sim/map/map_formats.h"
#include "sim/map/map_painter.h"
#include "sim/map/svg_canvas.h"

namespace sim {

std::string svgMap(const MapScene& scene, const MapFrame& frame) {
    SvgCanvas canvas(frame.width(), frame.height());
    paintMap(scene, frame, canvas);
    return canvas.finish();
}

void writeSvgMap(const MapScene& scene, const MapFrame& frame, const std::filesystem::path& path) {
    writeSvgFile(svgMap(scene, frame), path);
}

}  // namespace sim
