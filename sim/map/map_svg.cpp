// The map picture as SVG text, written here without a graphics library so that every build
// writes the same bytes for the same scene.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/map/map_canvas.h"
#include "sim/map/map_formats.h"
#include "sim/map/map_painter.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

// A coordinate to hundredths of a pixel, without trailing zeros. Rounded here in whole numbers:
// the C libraries' printf of one build and another may round a half differently.
std::string number(double value) {
    const long long hundredths = std::llround(value * 100);
    const unsigned long long magnitude = static_cast<unsigned long long>(std::llabs(hundredths));
    std::string text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100);
    const unsigned long long fraction = magnitude % 100;
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::string colour(Rgb rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
    return text;
}

std::string escaped(const std::string& words) {
    std::string text;
    for (const char c : words) {
        switch (c) {
        case '&': text += "&amp;"; break;
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        case '"': text += "&quot;"; break;
        default: text += c;
        }
    }
    return text;
}

// One element for each drawn path and for each piece of text, in the order drawn.
class SvgCanvas : public MapCanvas {
public:
    SvgCanvas(int width, int height) {
        const std::string w = std::to_string(width);
        const std::string h = std::to_string(height);
        svg_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
               "\" viewBox=\"0 0 " + w + " " + h + "\" font-family=\"" + kMapFont +
               ", sans-serif\" stroke-miterlimit=\"10\">\n";
    }

    void moveTo(double x, double y) override { path_ += "M" + point(x, y); }
    void lineTo(double x, double y) override { path_ += "L" + point(x, y); }
    void closePath() override { path_ += "Z"; }

    // Two half arcs from the right-hand end round, as a full circle cannot be one arc.
    void circle(double x, double y, double r) override {
        const std::string arc = "A" + number(r) + " " + number(r) + " 0 1 1 ";
        path_ += "M" + point(x + r, y) + arc + point(x - r, y) + arc + point(x + r, y) + "Z";
    }

    void rectangle(double x, double y, double width, double height) override {
        path_ += "M" + point(x, y) + "h" + number(width) + "v" + number(height) + "h" +
                 number(-width) + "Z";
    }

    void draw(const std::optional<Fill>& fill, const std::optional<Stroke>& stroke) override {
        svg_ += "<path d=\"" + path_ + "\"";
        path_.clear();
        if (fill) {
            attribute("fill", colour(fill->colour));
            if (fill->evenOdd) attribute("fill-rule", "evenodd");
        } else {
            attribute("fill", "none");
        }
        if (stroke) {
            attribute("stroke", colour(stroke->colour));
            attribute("stroke-width", number(stroke->width));
            if (stroke->opacity != 1) attribute("stroke-opacity", number(stroke->opacity));
            if (stroke->dashed) attribute("stroke-dasharray", "3 2");
            if (stroke->roundJoins) attribute("stroke-linejoin", "round");
        }
        svg_ += "/>\n";
    }

    void text(double x, double y, const std::string& words, const TextStyle& style) override {
        svg_ += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\"";
        attribute("font-size", number(style.size));
        if (style.bold) attribute("font-weight", "bold");
        if (style.anchor == TextAnchor::middle) attribute("text-anchor", "middle");
        if (style.anchor == TextAnchor::end) attribute("text-anchor", "end");
        attribute("fill", colour(style.colour));
        svg_ += ">" + escaped(words) + "</text>\n";
    }

    std::string finish() { return svg_ + "</svg>\n"; }

private:
    static std::string point(double x, double y) { return number(x) + " " + number(y); }

    void attribute(const char* name, const std::string& value) {
        svg_ += std::string(" ") + name + "=\"" + value + "\"";
    }

    std::string svg_;
    std::string path_;
};

ScenarioError cannotWrite(const std::filesystem::path& path) {
    return ScenarioError("cannot write " + path.generic_string() + ": " + std::strerror(errno));
}

}  // namespace

void writeSvgMap(const MapScene& scene, const MapFrame& frame, const std::filesystem::path& path) {
    SvgCanvas canvas(frame.width(), frame.height());
    paintMap(scene, frame, canvas);
    const std::string svg = canvas.finish();
    // Binary: the same bytes, with LF line ends, on every system.
    std::FILE* const file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) throw cannotWrite(path);
    const bool written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    if (std::fclose(file) != 0 || !written) throw cannotWrite(path);
}

}  // namespace sim
