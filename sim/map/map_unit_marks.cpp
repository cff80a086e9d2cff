#include "sim/map/map_unit_marks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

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

// The marks so far, by square cells of the picture: a mark is compared with those near it
// only, so that thousands of units are laid out at once.
class MarkGrid {
public:
    explicit MarkGrid(std::vector<UnitMark>& marks) : marks_(marks) {}

    void add(std::size_t index) {
        cells_[cellOf(marks_[index].x, marks_[index].y)].push_back(index);
        reach_ = std::max(reach_, markReach(marks_[index]));
    }

    // The marks whose middle lies within `distance` of x, y, and some a little further.
    template <typename Visit>
    void visitNear(double x, double y, double distance, Visit visit) const {
        const Cell low = cellOf(x - distance, y - distance);
        const Cell high = cellOf(x + distance, y + distance);
        for (long long column = low.first; column <= high.first; ++column) {
            for (auto cell = cells_.lower_bound({column, low.second});
                 cell != cells_.end() && cell->first.first == column &&
                 cell->first.second <= high.second;
                 ++cell) {
                for (const std::size_t index : cell->second) visit(marks_[index], index);
            }
        }
    }

    // Whether `mark` stays clear of every mark so far.
    bool clear(const UnitMark& mark) const {
        bool clear = true;
        visitNear(mark.x, mark.y, markReach(mark) + reach_ + 1, [&](const UnitMark& other, std::size_t) {
            const double apart = markReach(mark) + markReach(other) + 1;
            if (squared(mark.x - other.x, mark.y - other.y) < apart * apart) clear = false;
        });
        return clear;
    }

private:
    using Cell = std::pair<long long, long long>;
    static constexpr double kCell = 16;
    static Cell cellOf(double x, double y) {
        return {static_cast<long long>(std::floor(x / kCell)),
                static_cast<long long>(std::floor(y / kCell))};
    }

    std::vector<UnitMark>& marks_;
    std::map<Cell, std::vector<std::size_t>> cells_;
    double reach_ = 0;  // the furthest any mark so far reaches
};

// Moves the mark the least way off its place where it would cover a mark placed before it:
// outwards ring by ring, in eight directions given exactly, so that every build chooses alike.
void moveClear(UnitMark& mark, const MarkGrid& placed) {
    if (placed.clear(mark)) return;
    static constexpr double kDirections[][2] = {{1, 0},  {0, 1},    {-1, 0},   {0, -1},
                                                {0.6, 0.8}, {-0.6, 0.8}, {-0.6, -0.8}, {0.6, -0.8}};
    const double x = mark.x;
    const double y = mark.y;
    for (int ring = 1; ring <= 40; ++ring) {
        for (const auto& direction : kDirections) {
            mark.x = x + direction[0] * ring * 1.5;
            mark.y = y + direction[1] * ring * 1.5;
            if (placed.clear(mark)) return;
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
    MarkGrid anchors(marks);
    for (const MapUnit* unit : units) {
        const double x = frame.pixelX(unit->unit.x);
        const double y = frame.pixelY(unit->unit.y);
        const UnitCategory category = unitCategory(unit->unit.type);
        const Rgb colour = palette::owner(unit->unit.owner);
        std::size_t joined = marks.size();
        anchors.visitNear(x, y, 2 * size, [&](const UnitMark& mark, std::size_t index) {
            if (index < joined && sameKind(mark, category, colour) &&
                squared(mark.x - x, mark.y - y) < 4 * size * size) {
                joined = index;
            }
        });
        if (joined != marks.size()) {
            marks[joined].handles.push_back(unit->handle);
        } else {
            marks.push_back({category, colour, x, y, size, {unit->handle}});
            anchors.add(marks.size() - 1);
        }
    }
    std::vector<UnitMark> placed;
    MarkGrid grid(placed);
    for (UnitMark& mark : marks) {
        mark.r = mark.handles.size() > 1 ? sizeWithCount(mark.handles.size(), size) : size;
        moveClear(mark, grid);
        placed.push_back(mark);
        grid.add(placed.size() - 1);
    }
    return placed;
}

}  // namespace sim
