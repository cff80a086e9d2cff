// The pictures of map_files.kscn, read back: the SVG that its `:show map` writes (test
// map/scenario) as text, and the PNG that --map draws after its last line (test map/option)
// through cairo.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "sim/map/map_palette.h"
#include "sim/map/map_scene.h"

namespace {

const std::filesystem::path kWork = MAP_WORK;

// The scenario's spawn locations in host tiles (typed x + 31, typed y - 1); the last one lies
// far beyond the map and is drawn on its right edge.
struct Tile {
    long long x;
    long long y;
};
const Tile kLocations[] = {{71, 59}, {151, 79}, {231, 199}, {2000000031, 4}};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool sameColour(sim::Rgb a, sim::Rgb b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

TEST(MapFiles, ThePngHasTheMapsSizeAndALocationMarkerOnEachLocation) {
    cairo_surface_t* png =
        cairo_image_surface_create_from_png((kWork / "option/end.png").string().c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    // Everything of the scenario stands within the level's map, so the picture covers just it.
    const sim::MapFrame frame(sim::kLevelMap);
    EXPECT_EQ(cairo_image_surface_get_width(png), frame.width());
    EXPECT_EQ(cairo_image_surface_get_height(png), frame.height());

    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    for (const Tile& location : kLocations) {
        const int x = static_cast<int>(frame.pixelX(static_cast<double>(location.x)));
        const int y = static_cast<int>(frame.pixelY(static_cast<double>(location.y)));
        std::uint32_t pixel;
        std::memcpy(&pixel, data + y * stride + x * 4, 4);  // 0xAARRGGBB in native order
        const sim::Rgb colour{static_cast<std::uint8_t>(pixel >> 16),
                              static_cast<std::uint8_t>(pixel >> 8),
                              static_cast<std::uint8_t>(pixel)};
        EXPECT_TRUE(sameColour(colour, sim::palette::kLocation))
            << "location at " << location.x << "," << location.y << ": pixel " << std::hex << pixel;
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
        {"player 0's units: the 11 of the ALT start and one structure", sim::palette::owner(0), 12},
        {"player 1's units: the spawned group", sim::palette::owner(1), 3},
        {"beacons", sim::palette::kNoOwner, 35},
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
                              ">@100<", ">1 beyond the map, shown on its edge<", ">Legend<"}) {
        EXPECT_NE(svg.find(words), std::string::npos) << words;
    }
}

}  // namespace
