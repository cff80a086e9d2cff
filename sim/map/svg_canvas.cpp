#include "sim/map/svg_canvas.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "sim/text/scenario_error.h"

namespace sim {

namespace {

// A coordinate to hundredths of a pixel, without trailing zeros, appended to `out`. Rounded
// here in whole numbers: the C libraries' printf of one build and another may round a half
// differently. Appended in place: the page draws the map after every line, and a string made
// for each number cost the WebAssembly engine most of its time.
void appendNumber(std::string& out, double value) {
    const long long hundredths = std::llround(value * 100);
    const unsigned long long magnitude = static_cast<unsigned long long>(std::llabs(hundredths));
    if (hundredths < 0) out += '-';
    char digits[20];
    int count = 0;
    for (unsigned long long whole = magnitude / 100; count == 0 || whole != 0; whole /= 10) {
        digits[count++] = static_cast<char>('0' + whole % 10);
    }
    while (count > 0) out += digits[--count];
    const unsigned long long fraction = magnitude % 100;
    if (fraction != 0) {
        out += '.';
        out += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
    }
}

std::string number(double value) {
    std::string text;
    appendNumber(text, value);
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

ScenarioError cannotWrite(const std::filesystem::path& path) {
    const std::string reason = errno != 0 ? std::strerror(errno) : "the system refused it";
    return ScenarioError("cannot write " + path.generic_u8string() + ": " + reason);
}

}  // namespace

SvgCanvas::SvgCanvas(int width, int height) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    svg_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h + "\" font-family=\"" + kMapFont +
           ", sans-serif\" stroke-miterlimit=\"10\">\n";
}

void SvgCanvas::moveTo(double x, double y) { point('M', x, y); }
void SvgCanvas::lineTo(double x, double y) { point('L', x, y); }
void SvgCanvas::closePath() { path_ += 'Z'; }

// Two half arcs from the right-hand end round, as a full circle cannot be one arc.
void SvgCanvas::circle(double x, double y, double r) {
    const std::string arc = "A" + number(r) + " " + number(r) + " 0 1 1 ";
    point('M', x + r, y);
    path_ += arc;
    point(x - r, y);
    path_ += arc;
    point(x + r, y);
    path_ += 'Z';
}

void SvgCanvas::rectangle(double x, double y, double width, double height) {
    point('M', x, y);
    path_ += 'h';
    appendNumber(path_, width);
    path_ += 'v';
    appendNumber(path_, height);
    path_ += 'h';
    appendNumber(path_, -width);
    path_ += 'Z';
}

void SvgCanvas::draw(const std::optional<Fill>& fill, const std::optional<Stroke>& stroke) {
    svg_ += "<path d=\"";
    svg_ += path_;
    svg_ += '"';
    path_.clear();
    if (fill) {
        attribute("fill", colour(fill->colour));
        if (fill->evenOdd) attribute("fill-rule", "evenodd");
    } else {
        attribute("fill", "none");
    }
    if (stroke) {
        attribute("stroke", colour(stroke->colour));
        attribute("stroke-width", stroke->width);
        if (stroke->opacity != 1) attribute("stroke-opacity", stroke->opacity);
        if (stroke->dashed) attribute("stroke-dasharray", "3 2");
        if (stroke->roundJoins) attribute("stroke-linejoin", "round");
    }
    svg_ += "/>\n";
}

void SvgCanvas::text(double x, double y, const std::string& words, const TextStyle& style) {
    svg_ += "<text";
    attribute("x", x);
    attribute("y", y);
    attribute("font-size", style.size);
    if (style.bold) attribute("font-weight", "bold");
    if (style.anchor == TextAnchor::middle) attribute("text-anchor", "middle");
    if (style.anchor == TextAnchor::end) attribute("text-anchor", "end");
    attribute("fill", colour(style.colour));
    svg_ += '>';
    svg_ += escaped(words);
    svg_ += "</text>\n";
}

std::string SvgCanvas::finish() { return std::move(svg_) + "</svg>\n"; }

// A point of the path, after the command letter `command` when there is one.
void SvgCanvas::point(double x, double y) {
    appendNumber(path_, x);
    path_ += ' ';
    appendNumber(path_, y);
}
void SvgCanvas::point(char command, double x, double y) {
    path_ += command;
    point(x, y);
}

void SvgCanvas::attribute(const char* name, const std::string& value) {
    svg_ += ' ';
    svg_ += name;
    svg_ += "=\"";
    svg_ += value;
    svg_ += '"';
}
void SvgCanvas::attribute(const char* name, double value) { attribute(name, number(value)); }

void writeSvgFile(const std::string& svg, const std::filesystem::path& path) {
    // Binary: the same bytes, with LF line ends, on every system. Opened by its path, which on
    // Windows opens it by its wide name, so any folder name will do.
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw cannotWrite(path);
    file.write(svg.data(), static_cast<std::streamsize>(svg.size()));
    file.close();
    if (!file) throw cannotWrite(path);
}

}  // namespace sim
