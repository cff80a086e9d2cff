// Where the map's words go: beside their mark, on the first side where they cover no mark, no
// other words and nothing outside the map area. Words that find no such place are left out of
// the map, and the legend lists them instead.
#pragma once

#include <cstddef>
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

// The most labels a map tries to place: a crowded map has no room for more, and each one tried
// costs a search. The legend counts those beyond.
constexpr std::size_t kMapLabelsTried = 200;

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
    // Something taken: a box, or the boxes along a line, kept as one so that a long path does
    // not cost a box each few pixels.
    struct Taken {
        PixelBox box;  // the box itself, or the first box of the line
        double dx = 0;  // from one box of the line to the next
        double dy = 0;
        int steps = 0;  // the line's boxes after the first
        PixelBox bounds;  // round all of them
        bool overlaps(const PixelBox& other) const;
        PixelBox boxAt(int step) const;
    };
    void take(const PixelBox& first, double dx, double dy, int steps);
    bool free(const PixelBox& box) const;
    // The range of grid cells a box touches, clamped to the area's; false when it lies outside.
    bool cellsOf(const PixelBox& box, int& firstColumn, int& lastColumn, int& firstRow,
                 int& lastRow) const;

    PixelBox area_;
    std::vector<Taken> taken_;
    // What is taken, filed by the cells of a coarse grid over the area that each box touches:
    // a place is checked against what lies near it only, so a map of many thousand strikes
    // places its words in a moment.
    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::vector<std::size_t>> cells_;
};

}  // namespace sim
