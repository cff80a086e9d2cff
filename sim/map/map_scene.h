// What the map picture shows, gathered from the host world and the console state: the map's
// extent, the units and the base's walls, the spawn locations, the live fight groups, the
// strikes so far and the targets of a running meteor shower. No drawing happens here.
//
// The picture is zoomed to what the game has put on the map (with a margin round it), so that a
// base or a spawn location is large enough to see; the beacons lie all over the level and do not
// widen it, and those outside it are left out and counted.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/game/world.h"

namespace sim {

// A rectangle of host tiles, both ends included.
struct TileBox {
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
    bool contains(std::int64_t x, std::int64_t y) const {
        return x >= minX && x <= maxX && y >= minY && y <= maxY;
    }
};

// The map every game plays on: typed positions 0 to 255 both ways, where the level is laid
// out and the scheduled disasters land.
constexpr TileBox kLevelMap{31, -1, 286, 254};
// How far the picture grows to take in what stands outside the level; anything further is
// pinned to the picture's edge.
constexpr int kMapGrowth = 256;
// The room left round what the picture shows, and the fewest tiles it spans each way, so that a
// lone unit is not blown up to fill the picture.
constexpr int kMapMargin = 12;
constexpr int kMapMinSpan = 64;

struct MapUnit {
    int handle = 0;
    UnitState unit;
};

struct MapLocation {
    int slot = 0;
    int x = 0;
    int y = 0;
    int weight = 0;
};

struct MapGroup {
    int handle = 0;
    int owner = 0;
    int unitCount = 0;
    double x = 0;  // the middle of its units, in host tiles (nothing when unitCount is 0)
    double y = 0;
};

struct MapScene {
    TileBox extent = kLevelMap;
    std::int64_t time = 0;
    int playerCount = 0;
    std::vector<bool> humans;  // of each player
    std::vector<MapUnit> units;
    std::vector<TilePoint> wallsAndTubes;
    std::vector<MapLocation> locations;  // the set ones
    std::vector<MapGroup> groups;
    std::vector<Strike> strikes;  // those from game time `since` on
    std::int64_t since = 0;
    std::size_t strikesBefore = 0;  // the earlier strikes, left out
    std::vector<TilePoint> showerTargets;  // the strikes a running shower has still to make
    int pinned = 0;          // things outside the extent, drawn on its edge
    int beaconsLeftOut = 0;  // beacons outside the extent, not in `units`
};

// `region` is the module's whole save region, or null when there is none to read; only the
// strikes from game time `since` on are drawn.
MapScene buildMapScene(const World& world, const unsigned char* region, std::int64_t since = 0);

// Where tiles land in the picture: the map area's place and scale, the legend to its right.
class MapFrame {
public:
    explicit MapFrame(const TileBox& extent);

    int width() const { return width_; }
    int height() const { return height_; }
    double scale() const { return scale_; }  // pixels per tile
    double mapLeft() const { return left_; }
    double mapTop() const { return top_; }
    double mapRight() const { return left_ + extent_.width() * scale_; }
    double mapBottom() const { return top_ + extent_.height() * scale_; }
    double legendLeft() const { return mapRight() + kGap; }

    // The centre of a tile, pinned to the map's edge when the tile lies outside it.
    double pixelX(double tileX) const;
    double pixelY(double tileY) const;

    static constexpr double kGap = 28;

private:
    TileBox extent_;
    double scale_;
    double left_;
    double top_;
    int width_;
    int height_;
};

}  // namespace sim
