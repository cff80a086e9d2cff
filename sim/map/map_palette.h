// The colours of the map picture. Each kind of thing has a colour of its own, so that a reader
// of the picture (or of its SVG text) can tell them apart.
#pragma once

#include <cstdint>

namespace sim {

struct Rgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};

namespace palette {

constexpr Rgb kPaper{247, 244, 236};
constexpr Rgb kGround{233, 226, 207};
constexpr Rgb kGrid{214, 205, 181};
constexpr Rgb kBorder{138, 127, 102};
constexpr Rgb kInk{40, 38, 34};
constexpr Rgb kFaintInk{110, 104, 92};
constexpr Rgb kHalo{255, 255, 255};

// Units by owner: players 0 to 7, then what belongs to no player (the beacons).
constexpr Rgb kPlayers[] = {{31, 111, 209}, {209, 52, 47},  {46, 158, 79},  {142, 68, 173},
                            {230, 126, 34}, {22, 160, 133}, {127, 85, 57},  {84, 110, 122}};
constexpr Rgb kNoOwner{120, 120, 120};
constexpr Rgb kWallOrTube{170, 164, 150};

constexpr Rgb kLocation{230, 0, 126};
constexpr Rgb kGroup{34, 34, 34};

constexpr Rgb kStorm{240, 180, 0};
constexpr Rgb kVortex{106, 63, 181};
constexpr Rgb kQuake{141, 90, 43};
constexpr Rgb kMeteor{255, 79, 0};
constexpr Rgb kShowerTarget{176, 0, 32};
constexpr Rgb kEarlierStrike{196, 120, 84};

// A unit's colour by its owner.
inline Rgb owner(int player) {
    return player >= 0 && player < 8 ? kPlayers[player] : kNoOwner;
}

}  // namespace palette

}  // namespace sim
