#include "sim/map/map_scene.h"

#include <algorithm>

#include "mission/save_region.h"
#include "sim/text/region_bytes.h"

namespace sim {

namespace {

// The largest map area: the level and what stands within reach of it.
constexpr TileBox kReach{kLevelMap.minX - kMapGrowth, kLevelMap.minY - kMapGrowth,
                         kLevelMap.maxX + kMapGrowth, kLevelMap.maxY + kMapGrowth};

// Grows the extent over the points within reach and counts the things that lie beyond it.
class ExtentBuilder {
public:
    void take(std::initializer_list<TilePoint> points) {
        bool beyond = false;
        for (const TilePoint& point : points) {
            if (!kReach.contains(point.x, point.y)) {
                beyond = true;
                continue;
            }
            extent.minX = std::min(extent.minX, point.x);
            extent.minY = std::min(extent.minY, point.y);
            extent.maxX = std::max(extent.maxX, point.x);
            extent.maxY = std::max(extent.maxY, point.y);
        }
        if (beyond) ++pinned;
    }

    TileBox extent = kLevelMap;
    int pinned = 0;
};

void readLocations(const unsigned char* region, MapScene& scene) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const unsigned char* entry =
            region + SIM_STATE_FIELD(spawnLocations) + slot * sizeof(SpawnLocation);
        const int weight = entry[offsetof(SpawnLocation, weight)];
        if (weight != 0) scene.locations.push_back({slot, readInt(entry), readInt(entry + 4), weight});
    }
}

// A running shower keeps its ten targets; the strikes from swarmStrikes on are still to come.
void readShowerTargets(const unsigned char* region, MapScene& scene) {
    if (!testBit(region + SIM_STATE_FIELD(eventFlags), 1)) return;
    const std::int32_t made = std::clamp(readInt(region + SIM_STATE_FIELD(swarmStrikes)), 0, kSlots);
    for (int i = made; i < kSlots; ++i) {
        const unsigned char* target = region + SIM_STATE_FIELD(swarmTargets) + i * sizeof(LOCATION);
        scene.showerTargets.push_back({readInt(target), readInt(target + 4)});
    }
}

void gatherGroups(const World& world, MapScene& scene) {
    for (const auto& [handle, group] : world.groups) {
        MapGroup mapGroup{handle, group.owner, 0, 0, 0};
        for (const int member : group.members) {
            const UnitState& unit = world.units.at(member);
            ++mapGroup.unitCount;
            mapGroup.x += unit.x;
            mapGroup.y += unit.y;
        }
        if (mapGroup.unitCount != 0) {
            mapGroup.x /= mapGroup.unitCount;
            mapGroup.y /= mapGroup.unitCount;
        }
        scene.groups.push_back(mapGroup);
    }
}

}  // namespace

MapScene buildMapScene(const World& world, const unsigned char* region) {
    MapScene scene;
    scene.time = world.time;
    scene.playerCount = world.playerCount;
    for (int i = 0; i < world.playerCount; ++i) scene.humans.push_back(world.players[i].human);
    for (const auto& [handle, unit] : world.units) scene.units.push_back({handle, unit});
    scene.wallsAndTubes = world.wallsAndTubes;
    scene.strikes = world.strikes;
    gatherGroups(world, scene);
    if (region != nullptr) {
        readLocations(region, scene);
        readShowerTargets(region, scene);
    }

    ExtentBuilder extent;
    for (const MapUnit& unit : scene.units) extent.take({{unit.unit.x, unit.unit.y}});
    for (const TilePoint& piece : scene.wallsAndTubes) extent.take({piece});
    for (const MapLocation& location : scene.locations) extent.take({{location.x, location.y}});
    for (const Strike& strike : scene.strikes) {
        extent.take({{strike.x1, strike.y1}, {strike.x2, strike.y2}});
    }
    for (const TilePoint& target : scene.showerTargets) extent.take({target});
    scene.extent = extent.extent;
    scene.pinned = extent.pinned;
    return scene;
}

namespace {

// The map area is at most this many pixels along its longer side, and a tile at most 3 wide.
constexpr double kMapPixels = 768;
constexpr double kMaxScale = 3;
constexpr double kMarginLeft = 44;
constexpr double kMarginTop = 68;
constexpr double kMarginBottom = 40;
constexpr double kLegendWidth = 250;

}  // namespace

MapFrame::MapFrame(const TileBox& extent)
    : extent_(extent),
      scale_(std::min(kMaxScale, kMapPixels / std::max(extent.width(), extent.height()))),
      left_(kMarginLeft),
      top_(kMarginTop) {
    width_ = static_cast<int>(mapRight() + kGap + kLegendWidth);
    // The legend needs room even beside a flat map.
    height_ = static_cast<int>(std::max(mapBottom() + kMarginBottom, 560.0));
}

double MapFrame::pixelX(double tileX) const {
    const double x = std::clamp(tileX, double(extent_.minX), double(extent_.maxX));
    return left_ + (x - extent_.minX + 0.5) * scale_;
}

double MapFrame::pixelY(double tileY) const {
    const double y = std::clamp(tileY, double(extent_.minY), double(extent_.maxY));
    return top_ + (y - extent_.minY + 0.5) * scale_;
}

}  // namespace sim
