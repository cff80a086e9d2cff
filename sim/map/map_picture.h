// `:show map FILE` and `--map FILE`: a picture of the map with its units, spawn locations,
// fight groups and strikes, written as a PNG or an SVG file.
#pragma once

#include <filesystem>
#include <string>

#include "sim/game/world.h"

namespace sim {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Draws the world, and the console state of `region` (the module's whole save region, or null),
// with the strikes from game time `since` on, into `path`: a PNG or an SVG by the file's
// extension. Parent folders are made. Throws ScenarioError for another extension, for a file
// that cannot be written, and in a build without pictures.
PictureSize writeMapPicture(const World& world, const unsigned char* region,
                            const std::filesystem::path& path, std::int64_t since = 0);

// The same picture as the text of an SVG file.
std::string svgMapPicture(const World& world, const unsigned char* region);

}  // namespace sim
