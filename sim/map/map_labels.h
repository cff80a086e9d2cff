// Where the map's words go: beside their mark, on the first side where they cover no mark, no
// other words and nothing outside the map area. Words that find no such place are left out of
// the map, and the legend lists them instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/map/map_canvas.h"

namespace sim {

struct PixelBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool overlaps(const PixelBox& other) const {
        return left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
};

// About how wide the words come out in the map's font: the same in every format and build.
double estimatedTextWidth(const std::string& words, double size, bool bold);

struct LabelSpot {
    double x = 0;  // where the words stand, as MapCanvas::text takes them
    double y = 0;
    TextAnchor anchor = TextAnchor::start;
};

class LabelPlacer {
public:
    explicit LabelPlacer(const PixelBox& area);

    // Something drawn that words may not cover.
    void avoid(const PixelBox& box);
    void avoidCircle(double x, double y, double r) { avoid({x - r, y - r, x + r, y + r}); }
    // A line `halfWidth` thick either side, as the little boxes along it.
    void avoidLine(double x1, double y1, double x2, double y2, double halfWidth);

    // A place for `words` beside a mark at x, y that reaches `gap` from its middle; the words
    // then take their room. Nothing when every place is taken.
    std::optional<LabelSpot> place(double x, double y, double gap, const std::string& words,
                                   const TextStyle& style);

private:
    bool free(const PixelBox& box) const;
    // The cells of the area's grid that the box covers (those of the edge for what lies beyond).
    struct CellRange {
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    CellRange cellsOf(const PixelBox& box) const;

    PixelBox area_;
    std::vector<PixelBox> taken_;
    // Each taken box filed by the square cells of the area it covers, so that a place is
    // compared only with what lies near it: a map of thousands of marks labels at once.
    int columns_ = 1;
    int rows_ = 1;
    std::vector<std::vector<int>> cells_;
};

}  // namespace sim
