// The canvas that writes SVG text, written here without a graphics library so that every build
// writes the same bytes for the same drawing: the map and the timeline chart draw on it.
#pragma once

#include <filesystem>
#include <string>

#include "sim/map/map_canvas.h"

namespace sim {

// One element for each drawn path and for each piece of text, in the order drawn.
class SvgCanvas : public MapCanvas {
public:
    SvgCanvas(int width, int height);

    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void closePath() override;
    void circle(double x, double y, double r) override;
    void rectangle(double x, double y, double width, double height) override;
    void draw(const std::optional<Fill>& fill, const std::optional<Stroke>& stroke) override;
    void text(double x, double y, const std::string& words, const TextStyle& style) override;

    // The whole SVG text; the canvas is spent.
    std::string finish();

private:
    void point(double x, double y);
    void point(char command, double x, double y);
    void attribute(const char* name, const std::string& value);
    void attribute(const char* name, double value);

    std::string svg_;
    std::string path_;
};

// Writes SVG text to `path` as it is, with LF line ends on every system; throws ScenarioError
// when the file cannot be written.
void writeSvgFile(const std::string& svg, const std::filesystem::path& path);

}  // namespace sim
