#include "sim/map/map_unit_marks.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sim {

namespace {

int drawingRank(UnitCategory category) {
    switch (category) {
    case UnitCategory::structure: return 0;
    case UnitCategory::beacon: return 1;
    case UnitCategory::other: return 2;
    case UnitCategory::vehicle: return 3;
    }
    return 3;
}

bool sameKind(const UnitMark& mark, UnitCategory category, Rgb colour) {
    return mark.category == category && mark.colour.r == colour.r && mark.colour.g == colour.g &&
           mark.colour.b == colour.b;
}

double squared(double dx, double dy) { return dx * dx + dy * dy; }

// Large enough for the count's digits to fit inside the shape.
double sizeWithCount(std::size_t count, double size) {
    const double digits = static_cast<double>(std::to_string(count).size());
    const double halfWidth = digits * kCountTextSize * 0.34;
    const double halfHeight = kCountTextSize * 0.37;
    return std::max(size, std::sqrt(squared(halfWidth, halfHeight)) + 1.8);
}

bool clear(const UnitMark& mark, const std::vector<UnitMark>& placed) {
    return std::none_of(placed.begin(), placed.end(), [&](const UnitMark& other) {
        const double apart = markReach(mark) + markReach(other) + 1;
        return squared(mark.x - other.x, mark.y - other.y) < apart * apart;
    });
}

// Moves the mark the least way off its place where it would cover a mark placed before it:
// outwards ring by ring, in eight directions given exactly, so that every build chooses alike.
void moveClear(UnitMark& mark, const std::vector<UnitMark>& placed) {
    if (clear(mark, placed)) return;
    static constexpr double kDirections[][2] = {{1, 0},  {0, 1},    {-1, 0},   {0, -1},
                                                {0.6, 0.8}, {-0.6, 0.8}, {-0.6, -0.8}, {0.6, -0.8}};
    const double x = mark.x;
    const double y = mark.y;
    for (int ring = 1; ring <= 40; ++ring) {
        for (const auto& direction : kDirections) {
            mark.x = x + direction[0] * ring * 1.5;
            mark.y = y + direction[1] * ring * 1.5;
            if (clear(mark, placed)) return;
        }
    }
    mark.x = x;  // no room near its place: it stays there
    mark.y = y;
}

}  // namespace

double unitMarkSize(const MapFrame& frame) { return std::clamp(frame.scale() * 1.3, 2.5, 6.0); }

double markReach(const UnitMark& mark) {
    switch (mark.category) {
    case UnitCategory::structure: return mark.r * 1.42;
    case UnitCategory::beacon: return mark.r * 1.3;
    case UnitCategory::vehicle:
    case UnitCategory::other: break;
    }
    return mark.r;
}

std::vector<UnitMark> layoutUnitMarks(const MapScene& scene, const MapFrame& frame, double size) {
    std::vector<const MapUnit*> units;
    for (const MapUnit& unit : scene.units) units.push_back(&unit);
    std::stable_sort(units.begin(), units.end(), [](const MapUnit* a, const MapUnit* b) {
        return drawingRank(unitCategory(a->unit.type)) < drawingRank(unitCategory(b->unit.type));
    });
    // A unit joins the first mark of its owner and kind that its own mark would overlap.
    std::vector<UnitMark> marks;
    for (const MapUnit* unit : units) {
        const double x = frame.pixelX(unit->unit.x);
        const double y = frame.pixelY(unit->unit.y);
        const UnitCategory category = unitCategory(unit->unit.type);
        const Rgb colour = palette::owner(unit->unit.owner);
        const auto joined = std::find_if(marks.begin(), marks.end(), [&](const UnitMark& mark) {
            return sameKind(mark, category, colour) && squared(mark.x - x, mark.y - y) < 4 * size * size;
        });
        if (joined != marks.end()) {
            joined->handles.push_back(unit->handle);
        } else {
            marks.push_back({category, colour, x, y, size, {unit->handle}});
        }
    }
    std::vector<UnitMark> placed;
    for (UnitMark& mark : marks) {
        mark.r = mark.handles.size() > 1 ? sizeWithCount(mark.handles.size(), size) : size;
        moveClear(mark, placed);
        placed.push_back(mark);
    }
    return placed;
}

}  // namespace sim
