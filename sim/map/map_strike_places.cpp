/*
 * Gathers strikes into squares of pixels. Each of the first `count` strikes is taken through the
 * frame to pixels and filed in the square of a grid over the map area that holds its start. That
 * square's place is created on its first strike and adds up the strikes' positions. The sums are
 * then divided by the counts, which gives each place's middle.
 */
#include "sim/map/map_strike_places.h"

#include <algorithm>
#include <cmath>

namespace sim {

std::vector<StrikePlace> strikePlaces(const std::vector<Strike>& strikes, std::size_t count,
                                      const MapFrame& frame) {
    // Squares across a span, rounded up and at least one: a map 512 pixels wide gives 32 columns,
    // and one 500 wide also gives 32.
    const auto cells = [](double from, double to) {
        return std::max(1, static_cast<int>(std::ceil((to - from) / kStrikePlaceSide)));
    };
    const int columns = cells(frame.mapLeft(), frame.mapRight());
    const int rows = cells(frame.mapTop(), frame.mapBottom());
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> placeOfCell(static_cast<std::size_t>(columns) * rows, kNone);
    // Clamped because a strike pinned to the right or bottom edge has an offset equal to the whole
    // span, one past the last square.
    const auto cellOf = [](double offset, int count) {
        return std::clamp(static_cast<int>(offset / kStrikePlaceSide), 0, count - 1);
    };
    std::vector<StrikePlace> places;
    for (std::size_t i = 0; i < count && i < strikes.size(); ++i) {
        const double x = frame.pixelX(strikes[i].x1);
        const double y = frame.pixelY(strikes[i].y1);
        const std::size_t cell =
            static_cast<std::size_t>(cellOf(y - frame.mapTop(), rows)) * columns +
            cellOf(x - frame.mapLeft(), columns);
        std::size_t& place = placeOfCell[cell];
        if (place == kNone) {
            place = places.size();
            places.push_back({});
        }
        // The sums first; each becomes the middle once every strike is in.
        places[place].x += x;
        places[place].y += y;
        ++places[place].strikes;
    }
    for (StrikePlace& place : places) {
        // A place is never empty here, because each one is made with its first strike.
        place.x /= static_cast<double>(place.strikes);
        place.y /= static_cast<double>(place.strikes);
    }
    return places;
}

}  // namespace sim
