/*
 * Places map labels where they cover nothing drawn before them. The drawing area is split into
 * square cells, and each cell lists the taken entries that touch it: a single box, or a box swept
 * in equal steps along a line. `take` files an entry into every cell its boxes reach, and `free`
 * tests a candidate only against entries filed in the cells it touches. `place` tries fixed spots
 * around a mark and takes the first free one, so each later label also avoids the labels placed
 * before it.
 */
#include "sim/map/map_labels.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

constexpr double kCell = 16;  // pixels

}  // namespace

// Columns and rows are rounded up and kept at least 1; an area 500 pixels wide gets ceil(31.25) =
// 32 columns.
LabelPlacer::LabelPlacer(const PixelBox& area)
    : area_(area),
      columns_(std::max(1, static_cast<int>(std::ceil((area.right - area.left) / kCell)))),
      rows_(std::max(1, static_cast<int>(std::ceil((area.bottom - area.top) / kCell)))),
      cells_(static_cast<std::size_t>(columns_) * rows_) {}

// False only when the box lies wholly outside the area; a box partly outside is clamped to the
// edge cells.
bool LabelPlacer::cellsOf(const PixelBox& box, int& firstColumn, int& lastColumn, int& firstRow,
                          int& lastRow) const {
    if (box.right < area_.left || box.left > area_.right || box.bottom < area_.top ||
        box.top > area_.bottom) {
        return false;
    }
    const auto cell = [](double offset, int count) {
        return std::clamp(static_cast<int>(std::floor(offset / kCell)), 0, count - 1);
    };
    firstColumn = cell(box.left - area_.left, columns_);
    lastColumn = cell(box.right - area_.left, columns_);
    firstRow = cell(box.top - area_.top, rows_);
    lastRow = cell(box.bottom - area_.top, rows_);
    return true;
}

PixelBox LabelPlacer::Taken::boxAt(int step) const {
    return {box.left + dx * step, box.top + dy * step, box.right + dx * step,
            box.bottom + dy * step};
}

// Checks the cheap swept bounds first; a single box (no steps) that meets the bounds meets
// `other`.
bool LabelPlacer::Taken::overlaps(const PixelBox& other) const {
    if (!bounds.overlaps(other)) return false;
    if (steps == 0) return true;
    // The steps whose box may reach `other`, worked out each way, then looked at one by one.
    double low = 0;
    double high = steps;
    // On each axis, the box at step s overlaps `other` when s lies between these two quotients; a
    // zero step either always overlaps on that axis or never does.
    const auto narrow = [&](double from, double to, double step, double otherFrom, double otherTo) {
        if (step == 0) {
            if (!(from < otherTo && otherFrom < to)) high = -1;
            return;
        }
        double a = (otherFrom - to) / step;
        double b = (otherTo - from) / step;
        if (a > b) std::swap(a, b);
        low = std::max(low, a);
        high = std::min(high, b);
    };
    narrow(box.left, box.right, dx, other.left, other.right);
    narrow(box.top, box.bottom, dy, other.top, other.bottom);
    // The range widens by one step each way so that rounding in the quotients cannot skip a step
    // that touches `other`.
    for (int step = std::max(0, static_cast<int>(std::floor(low)) - 1);
         step <= std::min(steps, static_cast<int>(std::ceil(high)) + 1); ++step) {
        if (boxAt(step).overlaps(other)) return true;
    }
    return false;
}

void LabelPlacer::avoid(const PixelBox& box) {
    take(box, 0, 0, 0);
}

// The entry's index is its position in `taken_`, so entries are only ever appended.
void LabelPlacer::take(const PixelBox& first, double dx, double dy, int steps) {
    Taken taken;
    taken.box = first;
    taken.dx = dx;
    taken.dy = dy;
    taken.steps = steps;
    const PixelBox last = taken.boxAt(steps);
    taken.bounds = {std::min(taken.box.left, last.left), std::min(taken.box.top, last.top),
                    std::max(taken.box.right, last.right), std::max(taken.box.bottom, last.bottom)};
    taken_.push_back(taken);
    for (int step = 0; step <= taken.steps; ++step) {
        int firstColumn, lastColumn, firstRow, lastRow;
        // What lies wholly outside the area can never be in the way of words, which stay inside.
        if (!cellsOf(taken.boxAt(step), firstColumn, lastColumn, firstRow, lastRow)) continue;
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const std::size_t cell = static_cast<std::size_t>(row) * columns_ + column;
                // Boxes along a line share cells: each cell files the line once.
                std::vector<std::size_t>& filed = cells_[cell];
                // Every cell of one step is filed before the next step, so checking the last index
                // is enough to keep each entry once per cell.
                if (filed.empty() || filed.back() != taken_.size() - 1) {
                    filed.push_back(taken_.size() - 1);
                }
            }
        }
    }
}

// A rough width per character: "Base" at size 10 is 4 × 10 × 0.6 = 24 pixels, or 27.2 when bold.
double estimatedTextWidth(const std::string& words, double size, bool bold) {
    return static_cast<double>(words.size()) * size * (bold ? 0.68 : 0.6);
}

void LabelPlacer::avoidLine(double x1, double y1, double x2, double y2, double halfWidth) {
    const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    // Squares of half-width h are set at most h apart, so neighbouring squares overlap and leave
    // no gap: a 50-pixel line with h = 4 takes 13 steps of about 3.85 pixels. A zero-length line
    // still gets one step.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / halfWidth)));
    take({x1 - halfWidth, y1 - halfWidth, x1 + halfWidth, y1 + halfWidth}, (x2 - x1) / steps,
         (y2 - y1) / steps, steps);
}

// Words must lie wholly inside the area; a box that crosses an edge is never free.
bool LabelPlacer::free(const PixelBox& box) const {
    if (box.left < area_.left || box.right > area_.right || box.top < area_.top ||
        box.bottom > area_.bottom) {
        return false;
    }
    int firstColumn, lastColumn, firstRow, lastRow;
    cellsOf(box, firstColumn, lastColumn, firstRow, lastRow);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            for (std::size_t taken : cells_[static_cast<std::size_t>(row) * columns_ + column]) {
                if (taken_[taken].overlaps(box)) return false;
            }
        }
    }
    return true;
}

std::optional<LabelSpot> LabelPlacer::place(double x, double y, double gap,
                                            const std::string& words, const TextStyle& style) {
    const double width = estimatedTextWidth(words, style.size, style.bold);
    // Rough font metrics: ascent 0.78 and descent 0.24 of the size, and a line every size + 3
    // pixels.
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
    // Adds 16 more spots to the first 4: at each shift, one line up and then one line down, each
    // tried right of the mark and then left of it.
    for (int shift = 1; shift <= 4; ++shift) {
        for (const int direction : {-1, 1}) {
            const double baseline = middle + direction * shift * line;
            spots.push_back({x + gap, baseline, TextAnchor::start});
            spots.push_back({x - gap, baseline, TextAnchor::end});
        }
    }
    for (const LabelSpot& spot : spots) {
        const PixelBox box = boxOf(spot);
        // The chosen box is taken at once, so later labels avoid it; when all 20 spots are taken,
        // the label is not placed.
        if (free(box)) {
            avoid(box);
            return spot;
        }
    }
    return std::nullopt;
}

}  // namespace sim
