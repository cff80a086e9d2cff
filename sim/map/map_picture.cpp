/*
 * Chooses a writer by the file's extension, lowercased, and rejects any other extension with a
 * ScenarioError before the scene is built. The scene and a frame sized to its extent then go to
 * the writer, once the file's parent folders are made; the SVG text variant builds the same scene
 * without passing `since`.
 */
#include "sim/map/map_picture.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "sim/map/map_formats.h"
#include "sim/map/map_scene.h"
#include "sim/text/scenario_error.h"

namespace sim {

PictureSize writeMapPicture(const World& world, const unsigned char* region,
                            const std::filesystem::path& path, std::int64_t since) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // After lowercasing, "map.PNG" picks the PNG writer; a file with no extension gives an empty
    // string, and so null.
    const auto writer = extension == ".svg" ? writeSvgMap : extension == ".png" ? writePngMap : nullptr;
    if (writer == nullptr) {
        throw ScenarioError("a map picture is a .png or .svg file, not \"" +
                            path.filename().string() + "\"");
    }
    const MapScene scene = buildMapScene(world, region, since);
    const MapFrame frame(scene.extent);
    std::error_code ignored;  // a folder that cannot be made shows when the file is written
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    writer(scene, frame, path);
    return PictureSize{frame.width(), frame.height()};
}

std::string svgMapPicture(const World& world, const unsigned char* region) {
    const MapScene scene = buildMapScene(world, region);
    return svgMap(scene, MapFrame(scene.extent));
}

}  // namespace sim
