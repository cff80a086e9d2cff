// The Windows and WebAssembly hosts draw no pictures: the graphics library is only in the
// native build.
#include "sim/map/map_picture.h"

#include "sim/text/scenario_error.h"

namespace sim {

PictureSize writeMapPicture(const World&, const unsigned char*, const std::filesystem::path&) {
    throw ScenarioError("the map picture is not available in this build");
}

}  // namespace sim
