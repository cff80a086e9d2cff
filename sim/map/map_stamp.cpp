/*
 * Turns the map scene into sixteen hex digits. mapStamp builds the scene with every strike from
 * game time 0 and feeds each field and each list into a Digest, which folds in every value byte by
 * byte. Each list is preceded by its length, so an item that moves from one list to the next still
 * changes the result. Equal scenes always give equal stamps, while two different scenes may,
 * rarely, share one.
 */
#include "sim/map/map_stamp.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "sim/map/map_scene.h"

namespace sim {

namespace {

// FNV-1a over the values, one at a time as 64-bit numbers, so that no padding byte counts.
class Digest {
public:
    // Each value is cast to 64 bits first: a negative int is sign-extended, so -1 becomes all
    // ones, and a bool gives 0 or 1.
    template <typename... Values>
    void add(Values... values) {
        (addOne(static_cast<std::uint64_t>(values)), ...);
    }
    // Hashes the exact bit pattern, so 0.0 and -0.0 differ, as does any change in the last bit of
    // a group's middle.
    void addReal(double real) {
        std::uint64_t bits;
        std::memcpy(&bits, &real, sizeof bits);
        addOne(bits);
    }
    std::uint64_t value() const { return value_; }

private:
    void addOne(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            value_ = (value_ ^ ((value >> (8 * i)) & 0xff)) * 0x100000001b3ULL;
        }
    }
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::string mapStamp(const World& world, const unsigned char* region) {
    const MapScene scene = buildMapScene(world, region);
    Digest digest;
    digest.add(scene.extent.minX, scene.extent.minY, scene.extent.maxX, scene.extent.maxY,
               scene.time, scene.playerCount, scene.since, scene.strikesBefore, scene.pinned,
               scene.beaconsLeftOut);
    for (const bool human : scene.humans) digest.add(human);
    digest.add(scene.units.size());
    for (const MapUnit& unit : scene.units) {
        digest.add(unit.handle, unit.unit.type, unit.unit.x, unit.unit.y, unit.unit.owner);
    }
    digest.add(scene.wallsAndTubes.size());
    for (const TilePoint& piece : scene.wallsAndTubes) digest.add(piece.x, piece.y);
    digest.add(scene.locations.size());
    for (const MapLocation& location : scene.locations) {
        digest.add(location.slot, location.x, location.y, location.weight);
    }
    digest.add(scene.groups.size());
    for (const MapGroup& group : scene.groups) {
        digest.add(group.handle, group.owner, group.unitCount);
        digest.addReal(group.x);
        digest.addReal(group.y);
    }
    digest.add(scene.strikes.size());
    for (const Strike& strike : scene.strikes) {
        digest.add(static_cast<int>(strike.kind), strike.time, strike.x1, strike.y1, strike.x2,
                   strike.y2, strike.strength);
    }
    digest.add(scene.showerTargets.size());
    for (const TilePoint& target : scene.showerTargets) digest.add(target.x, target.y);
    char text[17];
    // Sixteen zero-padded digits plus the terminating null fill the 17 chars: a digest of 0xabc
    // prints as 0000000000000abc.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest.value()));
    return text;
}

}  // namespace sim
