#include "sim/map/map_unit_marks.h"

#include <algorithm>
#include <cmath>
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

// The marks so far, by square cells of the picture: each mark is filed in every cell its shape
// reaches into, so that a place is compared only with the marks that reach the cells round it,
// however large some other mark is. Thousands of units are laid out at once. The cells cover the
// picture and a margin round it; a mark further out is filed in the outermost cells, and a place
// out there looks in them too.
class MarkGrid {
public:
    MarkGrid(std::vector<UnitMark>& marks, const MapFrame& frame)
        : marks_(marks),
          columns_(cellOf(frame.width() + 2 * kMargin) + 1),
          rows_(cellOf(frame.height() + 2 * kMargin) + 1),
          cells_(static_cast<std::size_t>(columns_) * rows_) {}

    void add(std::size_t index) {
        const UnitMark& mark = marks_[index];
        const double reach = markReach(mark);
        reaches_.resize(marks_.size());
        reaches_[index] = reach;
        forCells(mark.x - reach, mark.y - reach, mark.x + reach, mark.y + reach,
                 [&](std::size_t cell) {
                     std::vector<std::size_t>& filed = cells_[cell];
                     if (filed.empty() || filed.back() != index) filed.push_back(index);
                 });
    }

    // Every mark that reaches within `distance` of x, y, and some a little further (a mark may
    // come more than once); stops when `visit` answers false.
    template <typename Visit>
    void visitNear(double x, double y, double distance, Visit visit) const {
        bool going = true;
        forCells(x - distance, y - distance, x + distance, y + distance,
                 [&](std::size_t cell) {
                     const std::vector<std::size_t>& filed = cells_[cell];
                     for (std::size_t i = 0; going && i < filed.size(); ++i) {
                         going = visit(marks_[filed[i]], filed[i]);
                     }
                 });
    }

    // Whether `mark` stays clear of every mark so far.
    bool clear(const UnitMark& mark) const {
        const double reach = markReach(mark);
        bool clear = true;
        visitNear(mark.x, mark.y, reach + 1, [&](const UnitMark& other, std::size_t index) {
            const double apart = reach + reaches_[index] + 1;
            clear = squared(mark.x - other.x, mark.y - other.y) >= apart * apart;
            return clear;
        });
        return clear;
    }

private:
    static constexpr double kCell = 16;
    static constexpr double kMargin = 64;
    static int cellOf(double at) { return static_cast<int>(std::floor(at / kCell)); }
    static int clamped(double at, int count) {
        return std::clamp(cellOf(std::clamp(at + kMargin, 0.0, count * kCell)), 0, count - 1);
    }
    // Each cell that the box touches, by its index in cells_.
    template <typename Each>
    void forCells(double left, double top, double right, double bottom, Each each) const {
        for (int row = clamped(top, rows_); row <= clamped(bottom, rows_); ++row) {
            for (int column = clamped(left, columns_); column <= clamped(right, columns_);
                 ++column) {
                each(static_cast<std::size_t>(row) * columns_ + column);
            }
        }
    }

    std::vector<UnitMark>& marks_;
    std::vector<double> reaches_;  // each mark's, as filed
    int columns_;
    int rows_;
    std::vector<std::vector<std::size_t>> cells_;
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
    MarkGrid anchors(marks, frame);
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
            return true;
        });
        if (joined != marks.size()) {
            marks[joined].handles.push_back(unit->handle);
        } else {
            marks.push_back({category, colour, x, y, size, {unit->handle}});
            anchors.add(marks.size() - 1);
        }
    }
    std::vector<UnitMark> placed;
    MarkGrid grid(placed, frame);
    for (UnitMark& mark : marks) {
        mark.r = mark.handles.size() > 1 ? sizeWithCount(mark.handles.size(), size) : size;
        moveClear(mark, grid);
        placed.push_back(mark);
        grid.add(placed.size() - 1);
    }
    return placed;
}

}  // namespace sim
