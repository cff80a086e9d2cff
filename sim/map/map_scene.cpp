#include "sim/map/map_scene.h"

#include <algorithm>
#include <optional>

#include "mission/core/save_region.h"
#include "sim/text/region_bytes.h"

namespace sim {

namespace {

// The largest map area: the level and what stands within reach of it.
constexpr TileBox kReach{kLevelMap.minX - kMapGrowth, kLevelMap.minY - kMapGrowth,
                         kLevelMap.maxX + kMapGrowth, kLevelMap.maxY + kMapGrowth};

// Takes in the points within reach and counts the things that lie beyond it.
class ExtentBuilder {
public:
    explicit ExtentBuilder(std::optional<TileBox> start = std::nullopt) : box(start) {}

    void take(std::initializer_list<TilePoint> points) {
        bool beyond = false;
        for (const TilePoint& point : points) {
            if (!kReach.contains(point.x, point.y)) {
                beyond = true;
                continue;
            }
            if (!box) box = TileBox{point.x, point.y, point.x, point.y};
            box->minX = std::min(box->minX, point.x);
            box->minY = std::min(box->minY, point.y);
            box->maxX = std::max(box->maxX, point.x);
            box->maxY = std::max(box->maxY, point.y);
        }
        if (beyond) ++pinned;
    }

    std::optional<TileBox> box;  // nothing yet when no point was taken
    int pinned = 0;
};

// One axis of the zoomed picture: what it shows from `lo` to `hi`, with the margin and at least
// the least span, kept within `boundLo` to `boundHi` (the level, or further where things stand
// outside it) by moving inwards where the growth went past them.
void fitAxis(int& lo, int& hi, int boundLo, int boundHi) {
    lo -= kMapMargin;
    hi += kMapMargin;
    const int missing = kMapMinSpan - (hi - lo + 1);
    if (missing > 0) {
        lo -= missing / 2;
        hi += missing - missing / 2;
    }
    if (lo < boundLo) {
        hi = std::min(boundHi, hi + (boundLo - lo));
        lo = boundLo;
    }
    if (hi > boundHi) {
        lo = std::max(boundLo, lo - (hi - boundHi));
        hi = boundHi;
    }
}

TileBox zoomedTo(const TileBox& shown) {
    TileBox box = shown;
    fitAxis(box.minX, box.maxX, std::min(kLevelMap.minX, shown.minX),
            std::max(kLevelMap.maxX, shown.maxX));
    fitAxis(box.minY, box.maxY, std::min(kLevelMap.minY, shown.minY),
            std::max(kLevelMap.maxY, shown.maxY));
    return box;
}

// The extent of the picture: what the game put on the map, zoomed; a map with beacons only
// shows the whole level and every beacon.
void chooseExtent(MapScene& scene) {
    ExtentBuilder shown;
    ExtentBuilder beacons(kLevelMap);
    for (const MapUnit& unit : scene.units) {
        const bool beacon = unitCategory(unit.unit.type) == UnitCategory::beacon;
        (beacon ? beacons : shown).take({{unit.unit.x, unit.unit.y}});
    }
    for (const TilePoint& piece : scene.wallsAndTubes) shown.take({piece});
    for (const MapLocation& location : scene.locations) shown.take({{location.x, location.y}});
    for (const Strike& strike : scene.strikes) {
        shown.take({{strike.x1, strike.y1}, {strike.x2, strike.y2}});
    }
    for (const TilePoint& target : scene.showerTargets) shown.take({target});
    if (!shown.box) {
        scene.extent = *beacons.box;
        scene.pinned = shown.pinned + beacons.pinned;
        return;
    }
    scene.extent = zoomedTo(*shown.box);
    scene.pinned = shown.pinned;
    const auto leftOut = std::remove_if(scene.units.begin(), scene.units.end(), [&](const MapUnit& unit) {
        return unitCategory(unit.unit.type) == UnitCategory::beacon &&
               !scene.extent.contains(unit.unit.x, unit.unit.y);
    });
    scene.beaconsLeftOut = static_cast<int>(scene.units.end() - leftOut);
    scene.units.erase(leftOut, scene.units.end());
}

void readLocations(const unsigned char* region, MapScene& scene) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const unsigned char* entry = partAt(region, saved::kSpawnLocations, slot);
        const int weight = *partAt(entry, saved::kLocationWeight);
        if (weight == 0) continue;
        scene.locations.push_back({slot, readInt(partAt(entry, saved::kLocationX)),
                                   readInt(partAt(entry, saved::kLocationY)), weight});
    }
}

// A running shower keeps its ten targets; the strikes from swarmStrikes on are still to come.
void readShowerTargets(const unsigned char* region, MapScene& scene) {
    if (!testBit(partAt(region, saved::kEventFlags), 1)) return;
    const std::int32_t made = std::clamp(readInt(partAt(region, saved::kSwarmStrikes)), 0, kSlots);
    for (int i = made; i < kSlots; ++i) {
        const unsigned char* target = partAt(region, saved::kSwarmTargets, i);
        scene.showerTargets.push_back({readInt(partAt(target, saved::kTargetX)),
                                       readInt(partAt(target, saved::kTargetY))});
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

MapScene buildMapScene(const World& world, const unsigned char* region, std::int64_t since) {
    MapScene scene;
    scene.time = world.time;
    scene.playerCount = world.playerCount;
    for (int i = 0; i < world.playerCount; ++i) scene.humans.push_back(world.players[i].human);
    for (const auto& [handle, unit] : world.units) scene.units.push_back({handle, unit});
    scene.wallsAndTubes = world.wallsAndTubes;
    scene.since = since;
    for (const Strike& strike : world.strikes) {
        if (strike.time >= since) {
            scene.strikes.push_back(strike);
        } else {
            ++scene.strikesBefore;
        }
    }
    gatherGroups(world, scene);
    if (region != nullptr) {
        readLocations(region, scene);
        readShowerTargets(region, scene);
    }

    chooseExtent(scene);
    return scene;
}

namespace {

// The map area is this many pixels along its longer side (the least span of a zoomed picture
// fills it too).
constexpr double kMapPixels = 768;
constexpr double kMaxScale = kMapPixels / kMapMinSpan;
constexpr double kMarginLeft = 44;
constexpr double kMarginTop = 68;
constexpr double kMarginBottom = 40;
constexpr double kLegendWidth = 250;
constexpr double kMinHeight = 876;  // as tall as a square map: the legend of eight players and a list of labels fits

}  // namespace

MapFrame::MapFrame(const TileBox& extent)
    : extent_(extent),
      scale_(std::min(kMaxScale, kMapPixels / std::max(extent.width(), extent.height()))),
      left_(kMarginLeft),
      top_(kMarginTop) {
    width_ = static_cast<int>(mapRight() + kGap + kLegendWidth);
    // The legend needs room even beside a flat map.
    height_ = static_cast<int>(std::max(mapBottom() + kMarginBottom, kMinHeight));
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
