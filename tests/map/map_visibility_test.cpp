// Every unit's mark can be seen in the PNG: after everything is drawn, most of the pixels its
// shape alone would paint still show its owner's colour. The check runs on small fixtures, on
// the game that map_files.kscn plays, and on a fixture of the old fault: a spawn-location ring
// drawn over the units that spawned there.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim/game/host_session.h"
#include "sim/map/map_formats.h"
#include "sim/map/map_unit_marks.h"
#include "tests/map/map_test_units.h"
#include "tests/support/game_session.h"

namespace {

const std::filesystem::path kWork = std::filesystem::path(MAP_WORK) / "visibility";

// A PNG read back through cairo, pixel by pixel.
class Picture {
public:
    explicit Picture(const std::filesystem::path& path)
        : surface_(cairo_image_surface_create_from_png(path.string().c_str())) {}
    ~Picture() { cairo_surface_destroy(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    cairo_surface_t* surface() const { return surface_; }

    sim::Rgb at(int x, int y) const {
        cairo_surface_flush(surface_);
        std::uint32_t pixel;  // 0xAARRGGBB in native order
        std::memcpy(&pixel,
                    cairo_image_surface_get_data(surface_) +
                        y * cairo_image_surface_get_stride(surface_) + x * 4,
                    4);
        return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                static_cast<std::uint8_t>(pixel)};
    }

private:
    cairo_surface_t* surface_;
};

bool sameColour(sim::Rgb a, sim::Rgb b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// Whether a pixel's middle lies inside the mark's shape, a pixel in from its edge (where the
// light rim and the smoothing of the edge blend the colours).
bool inside(const sim::UnitMark& mark, double px, double py) {
    const double dx = std::abs(px - mark.x);
    const double dy = std::abs(py - mark.y);
    const double r = mark.r - 1;
    switch (mark.category) {
    case sim::UnitCategory::structure: return dx <= r && dy <= r;
    case sim::UnitCategory::beacon: return dx + dy <= mark.r * 1.3 - 1.5;
    case sim::UnitCategory::vehicle:
    case sim::UnitCategory::other: break;
    }
    return dx * dx + dy * dy <= r * r;
}

// The share of the mark's own pixels that show its colour.
double shownShare(const Picture& picture, const sim::UnitMark& mark) {
    int own = 0;
    int shown = 0;
    const int reach = static_cast<int>(std::ceil(mark.r * 1.3)) + 1;
    for (int y = static_cast<int>(mark.y) - reach; y <= static_cast<int>(mark.y) + reach; ++y) {
        for (int x = static_cast<int>(mark.x) - reach; x <= static_cast<int>(mark.x) + reach; ++x) {
            if (!inside(mark, x + 0.5, y + 0.5)) continue;
            ++own;
            if (sameColour(picture.at(x, y), mark.colour)) ++shown;
        }
    }
    return own == 0 ? 0 : static_cast<double>(shown) / own;
}

// The units whose mark cannot be seen (or that have none), with how much of it shows.
std::vector<std::string> hiddenUnits(const Picture& picture, const sim::MapScene& scene,
                                     const std::vector<sim::UnitMark>& marks) {
    std::vector<std::string> hidden;
    for (const sim::MapUnit& unit : scene.units) {
        const sim::UnitMark* found = nullptr;
        for (const sim::UnitMark& mark : marks) {
            for (const int handle : mark.handles) {
                if (handle == unit.handle) found = &mark;
            }
        }
        const double share = found == nullptr ? 0 : shownShare(picture, *found);
        if (share < 0.5) {
            hidden.push_back("unit:" + std::to_string(unit.handle) + " shows " +
                             std::to_string(static_cast<int>(share * 100)) + "%");
        }
    }
    return hidden;
}

// A scene drawn as the map PNG, with the marks where the painter put them.
struct Drawn {
    sim::MapScene scene;
    sim::MapFrame frame;
    std::vector<sim::UnitMark> marks;
    std::filesystem::path png;
};

Drawn draw(const sim::MapScene& scene, const std::string& name) {
    const sim::MapFrame frame(scene.extent);
    std::filesystem::create_directories(kWork);
    const std::filesystem::path png = kWork / (name + ".png");
    sim::writePngMap(scene, frame, png);
    return {scene, frame, sim::layoutUnitMarks(scene, frame, sim::unitMarkSize(frame)), png};
}

// Vehicles of two players and a structure on a spawn location, a burst and a quake over a
// vehicle, a fight group round them, a beacon on the same tile.
sim::MapScene crowdedTile() {
    sim::World world;  // a human player 0 and a computer player 1
    for (int i = 0; i < 4; ++i) world.addUnit(map_test::unitOf(6, 1, 100, 100));
    const int group = world.addGroup(1);
    world.groups.at(group).members.insert(world.addUnit(map_test::unitOf(7, 1, 100, 100)));
    world.addUnit(map_test::unitOf(6, 0, 100, 100));
    world.addUnit(map_test::unitOf(21, 0, 100, 100));
    world.addUnit(map_test::unitOf(81, -1, 100, 100));
    world.addUnit(map_test::unitOf(6, 1, 140, 120));
    world.strikes.push_back({sim::StrikeKind::meteor, 5, 140, 120, 140, 120, 10, "chat"});
    world.strikes.push_back({sim::StrikeKind::quake, 9, 140, 120, 140, 120, 10, "chat"});
    sim::MapScene scene = sim::buildMapScene(world, nullptr);
    scene.locations.push_back({0, 100, 100, 1});
    return scene;
}

TEST(MapVisibility, EveryUnitShowsOnACrowdedTile) {
    const Drawn drawn = draw(crowdedTile(), "crowded");
    const Picture picture(drawn.png);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(hiddenUnits(picture, drawn.scene, drawn.marks), std::vector<std::string>());
}

// The old drawing put the spawn-location rings on top of the units: the check must see that.
TEST(MapVisibility, ARingDrawnOverTheUnitsHidesThem) {
    const Drawn drawn = draw(crowdedTile(), "ring_on_top");
    const Picture picture(drawn.png);
    ASSERT_TRUE(picture.ok());
    cairo_t* cr = cairo_create(picture.surface());
    for (const sim::UnitMark& mark : drawn.marks) {
        for (const double r : {mark.r + 3, mark.r * 0.2}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, mark.x, mark.y, r, 0, 2 * M_PI);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_set_source_rgb(cr, 230 / 255.0, 0, 126 / 255.0);
        cairo_fill(cr);
        break;  // the first mark only
    }
    cairo_destroy(cr);
    const std::vector<std::string> hidden = hiddenUnits(picture, drawn.scene, drawn.marks);
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(hidden.size(), drawn.marks.front().handles.size());
}

// map_files.kscn's game, played in the program itself: its base, its spawned group, a strike of
// each kind and a running shower.
TEST(MapVisibility, EveryUnitShowsInTheMapFilesGame) {
    testing_support::GameSession game(testing_support::moduleBeside("sandbox_alt_plymouth"), false);
    std::ifstream script(std::filesystem::path(MAP_SOURCE) / "map_files.kscn");
    for (std::string line; std::getline(script, line);) {
        if (!line.empty() && line[0] != '#' && line.rfind(":show", 0) != 0) game.run(line);
    }
    const sim::MapScene scene =
        sim::buildMapScene(sim::hostSession().world, game.region().bytes);
    ASSERT_GT(scene.units.size(), 20u);
    const Drawn drawn = draw(scene, "map_files");
    const Picture picture(drawn.png);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(hiddenUnits(picture, drawn.scene, drawn.marks), std::vector<std::string>());
}

}  // namespace
