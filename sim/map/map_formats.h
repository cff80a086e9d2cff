// The map picture's file formats, each in a file of its own: SVG text, the same from every
// build, and PNG through cairo, in the native build only.
#pragma once

#include <filesystem>
#include <string>

#include "sim/map/map_scene.h"

namespace sim {

// Each throws ScenarioError when the file cannot be written (or, for PNG, in a build without
// cairo).
void writeSvgMap(const MapScene& scene, const MapFrame& frame, const std::filesystem::path& path);
void writePngMap(const MapScene& scene, const MapFrame& frame, const std::filesystem::path& path);

// The SVG text that writeSvgMap writes.
std::string svgMap(const MapScene& scene, const MapFrame& frame);

}  // namespace sim
