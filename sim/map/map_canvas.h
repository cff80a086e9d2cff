// What the map painter draws on: paths that are filled or stroked, and text. The painter says
// what goes where; a canvas turns it into a file format (cairo's PNG, or SVG text).
#pragma once

#include <optional>
#include <string>

#include "sim/map/map_palette.h"

namespace sim {

struct Fill {
    Rgb colour;
    bool evenOdd = false;  // rings inside rings leave holes
};

struct Stroke {
    Rgb colour;
    double width = 1;
    double opacity = 1;
    bool dashed = false;  // 3 pixels drawn, 2 left out
    bool roundJoins = false;
};

enum class TextAnchor { start, middle, end };

struct TextStyle {
    double size = 10;
    Rgb colour = palette::kInk;
    bool bold = false;
    TextAnchor anchor = TextAnchor::start;  // which part of the words stands at x
};

class MapCanvas {
public:
    virtual ~MapCanvas() = default;

    // The path being built: pieces are added until it is drawn, which starts a new one.
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void closePath() = 0;
    virtual void circle(double x, double y, double r) = 0;  // a closed piece of its own
    virtual void rectangle(double x, double y, double width, double height) = 0;
    virtual void draw(const std::optional<Fill>& fill, const std::optional<Stroke>& stroke) = 0;

    // Words with their baseline at y.
    virtual void text(double x, double y, const std::string& words, const TextStyle& style) = 0;

    void fill(const Fill& how) { draw(how, std::nullopt); }
    void stroke(const Stroke& how) { draw(std::nullopt, how); }
};

// The font of every word on the map.
constexpr const char* kMapFont = "DejaVu Sans";

}  // namespace sim
