// The pictures of the game as it stands: the map (a file, SVG text, its stamp) and the timeline.
#include "mission/core/save_region.h"
#include "sim/game/host_call_scope.h"
#include "sim/map/map_stamp.h"
#include "sim/map/timeline_chart.h"
#include "sim/scenario/scenario_runner.h"

namespace sim {

// The module's save region, only when a module is loaded and the region is exactly kSaveRegionSize
// bytes long; any other size or no bytes gives null, which the map functions below receive in its
// place.
const unsigned char* ScenarioRunner::consoleState() {
    if (!module_.loaded()) return nullptr;
    const MissionModule::Region region = module_.region(false);
    return region.bytes != nullptr && region.size == kSaveRegionSize ? region.bytes : nullptr;
}

// The scope is held across consoleState's read of the module and the drawing; the timeline
// functions take neither the scope nor the region and work from the host alone.
PictureSize ScenarioRunner::drawMap(const std::filesystem::path& path, std::int64_t since) {
    HostCallScope scope;
    return writeMapPicture(host_.world, consoleState(), path, since);
}

void ScenarioRunner::drawTimeline(const std::filesystem::path& path) {
    writeTimelineChart(gatherTimeline(host_), path);
}

std::string ScenarioRunner::timelineSvg() {
    return svgTimeline(gatherTimeline(host_));
}

std::string ScenarioRunner::mapSvg() {
    HostCallScope scope;
    return svgMapPicture(host_.world, consoleState());
}

std::string ScenarioRunner::mapStamp() {
    HostCallScope scope;
    return sim::mapStamp(host_.world, consoleState());
}

}  // namespace sim
