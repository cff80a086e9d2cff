// The pictures of map_files.kscn, read back: the SVG that its `:show map` writes (test
// map/scenario) as text, and the PNG that --map draws after its last line (test map/option)
// through cairo.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "sim/map/map_palette.h"
#include "tests/support/program_run.h"

namespace {

const std::filesystem::path kWork = MAP_WORK;

using testing_support::readFile;

bool sameColour(sim::Rgb a, sim::Rgb b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

// The middles of the spawn locations' rings in the SVG: each ring's outer circle starts on its
// right-hand end, 11 pixels out.
std::vector<std::pair<double, double>> locationMiddles(const std::string& svg) {
    static const std::regex ring(R"re(<path d="M([0-9.]+) ([0-9.]+)A11 11 [^"]*" fill="#e6007e")re");
    std::vector<std::pair<double, double>> middles;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), ring);
         it != std::sregex_iterator(); ++it) {
        middles.push_back({std::stod((*it)[1]) - 11, std::stod((*it)[2])});
    }
    return middles;
}

TEST(MapFiles, ThePngHasTheSvgsSizeAndEachLocationsRingShowsRoundWhatStandsOnIt) {
    const std::string svg = readFile(kWork / "map_files/pictures/map.svg");
    cairo_surface_t* png =
        cairo_image_surface_create_from_png((kWork / "option/end.png").string().c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const std::string size = "width=\"" + std::to_string(cairo_image_surface_get_width(png)) +
                             "\" height=\"" +
                             std::to_string(cairo_image_surface_get_height(png)) + "\"";
    EXPECT_NE(svg.find(size), std::string::npos) << size;

    // The four locations (the legend's swatch is smaller); location 0 has the spawned group on it.
    const auto middles = locationMiddles(svg);
    EXPECT_EQ(middles.size(), 4u);
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    for (std::size_t i = 0; i < middles.size(); ++i) {
        const auto [mx, my] = middles[i];
        for (const auto& [dx, dy] : {std::pair{9.5, 0.0}, {-9.5, 0.0}, {0.0, 9.5}, {0.0, -9.5}}) {
            const int x = static_cast<int>(mx + dx);
            const int y = static_cast<int>(my + dy);
            std::uint32_t pixel;
            std::memcpy(&pixel, data + y * stride + x * 4, 4);  // 0xAARRGGBB in native order
            const sim::Rgb colour{static_cast<std::uint8_t>(pixel >> 16),
                                  static_cast<std::uint8_t>(pixel >> 8),
                                  static_cast<std::uint8_t>(pixel)};
            EXPECT_TRUE(sameColour(colour, sim::palette::kLocation))
                << "location " << i << " at pixel " << x << "," << y << ": " << std::hex << pixel;
        }
    }
    cairo_surface_destroy(png);
}

// The colour of each drawn shape of the SVG: its fill, or its stroke when it is not filled.
std::vector<sim::Rgb> shapeColours(const std::string& svg) {
    static const std::regex shape(R"(<path\b[^>]*>)");
    static const std::regex colour(
        R"re((fill|stroke)="#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})")re");
    auto byte = [](const std::string& hex) {
        return static_cast<std::uint8_t>(std::stoi(hex, nullptr, 16));
    };
    std::vector<sim::Rgb> colours;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), shape);
         it != std::sregex_iterator(); ++it) {
        const std::string element = it->str();
        std::smatch found;
        if (!std::regex_search(element, found, colour)) continue;
        colours.push_back({byte(found[2]), byte(found[3]), byte(found[4])});
    }
    return colours;
}

TEST(MapFiles, TheSvgHasOneShapePerLocationUnitAndStrike) {
    const std::string svg = readFile(kWork / "map_files/pictures/map.svg");
    ASSERT_FALSE(svg.empty());
    const std::vector<sim::Rgb> colours = shapeColours(svg);

    // What the scenario leaves on the map; the legend adds one swatch of each colour.
    struct Expected {
        const char* what;
        sim::Rgb colour;
        int count;
    };
    const Expected expected[] = {
        {"spawn locations", sim::palette::kLocation, 4},
        {"player 0's units: the ALT start's 11 vehicles, in close bunches of 5, 3 and 3 that share "
         "a mark each, and one structure",
         sim::palette::owner(0), 4},
        {"player 1's units: the spawned group, on one tile", sim::palette::owner(1), 1},
        {"beacons: those in view", sim::palette::kNoOwner, 28},
        {"storms", sim::palette::kStorm, 1},
        {"vortices", sim::palette::kVortex, 1},
        {"quakes", sim::palette::kQuake, 1},
        {"meteors: one typed, two of the shower", sim::palette::kMeteor, 3},
        {"shower strikes to come", sim::palette::kShowerTarget, 8},
    };
    for (const Expected& thing : expected) {
        int count = 0;
        for (const sim::Rgb& colour : colours) count += sameColour(colour, thing.colour) ? 1 : 0;
        EXPECT_EQ(count, thing.count + 1) << thing.what;
    }
}

TEST(MapFiles, TheSvgWritesItsWordsAsText) {
    const std::string svg = readFile(kWork / "map_files/pictures/map.svg");
    for (const char* words : {">Map at game time 100<", ">loc 3, weight 1 (beyond the map)<",
                              ">meteor @100<", ">1 beyond the map, shown on its edge<", ">Legend<"}) {
        EXPECT_NE(svg.find(words), std::string::npos) << words;
    }
}

}  // namespace
