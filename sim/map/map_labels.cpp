#include "sim/map/map_labels.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

constexpr double kCell = 32;

int cellIndex(double pixel, double origin, int count) {
    const double cell = std::floor((pixel - origin) / kCell);
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(count - 1)));
}

}  // namespace

LabelPlacer::LabelPlacer(const PixelBox& area)
    : area_(area),
      columns_(1 + static_cast<int>(std::max(0.0, (area.right - area.left) / kCell))),
      rows_(1 + static_cast<int>(std::max(0.0, (area.bottom - area.top) / kCell))),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

LabelPlacer::CellRange LabelPlacer::cellsOf(const PixelBox& box) const {
    return {cellIndex(box.left, area_.left, columns_), cellIndex(box.right, area_.left, columns_),
            cellIndex(box.top, area_.top, rows_), cellIndex(box.bottom, area_.top, rows_)};
}

void LabelPlacer::avoid(const PixelBox& box) {
    const int index = static_cast<int>(taken_.size());
    taken_.push_back(box);
    const CellRange range = cellsOf(box);
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            cells_[static_cast<std::size_t>(row) * columns_ + column].push_back(index);
        }
    }
}

double estimatedTextWidth(const std::string& words, double size, bool bold) {
    return static_cast<double>(words.size()) * size * (bold ? 0.68 : 0.6);
}

void LabelPlacer::avoidLine(double x1, double y1, double x2, double y2, double halfWidth) {
    const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    const int steps = std::max(1, static_cast<int>(std::ceil(length / halfWidth)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        avoidCircle(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, halfWidth);
    }
}

bool LabelPlacer::free(const PixelBox& box) const {
    if (box.left < area_.left || box.right > area_.right || box.top < area_.top ||
        box.bottom > area_.bottom) {
        return false;
    }
    const CellRange range = cellsOf(box);
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
            for (const int index : cells_[static_cast<std::size_t>(row) * columns_ + column]) {
                if (taken_[index].overlaps(box)) return false;
            }
        }
    }
    return true;
}

std::optional<LabelSpot> LabelPlacer::place(double x, double y, double gap,
                                            const std::string& words, const TextStyle& style) {
    const double width = estimatedTextWidth(words, style.size, style.bold);
    const double ascent = style.size * 0.78;
    const double descent = style.size * 0.24;
    const double line = style.size + 3;
    const double middle = y + (ascent - descent) / 2;  // the baseline of words centred on y
    auto boxOf = [&](const LabelSpot& spot) {
        const double left = spot.anchor == TextAnchor::start    ? spot.x
                            : spot.anchor == TextAnchor::middle ? spot.x - width / 2
                                                                : spot.x - width;
        return PixelBox{left, spot.y - ascent, left + width, spot.y + descent};
    };
    // Right of the mark, left of it, above, below; then right and left again a line further up
    // or down each time.
    std::vector<LabelSpot> spots = {{x + gap, middle, TextAnchor::start},
                                    {x - gap, middle, TextAnchor::end},
                                    {x, y - gap - descent, TextAnchor::middle},
                                    {x, y + gap + ascent, TextAnchor::middle}};
    for (int shift = 1; shift <= 4; ++shift) {
        for (const int direction : {-1, 1}) {
            const double baseline = middle + direction * shift * line;
            spots.push_back({x + gap, baseline, TextAnchor::start});
            spots.push_back({x - gap, baseline, TextAnchor::end});
        }
    }
    for (const LabelSpot& spot : spots) {
        const PixelBox box = boxOf(spot);
        if (free(box)) {
            avoid(box);
            return spot;
        }
    }
    return std::nullopt;
}

}  // namespace sim
