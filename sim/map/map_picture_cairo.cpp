// The map picture drawn with cairo, which writes both PNG and SVG.
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "sim/map/map_palette.h"
#include "sim/map/map_picture.h"
#include "sim/map/map_scene.h"
#include "sim/text/scenario_error.h"
#include "sim/text/trace.h"
#include "sim/text/typed_position.h"

namespace sim {

namespace {

// A full turn for cairo_arc is 2 * kPi radians, as every circle below uses.
constexpr double kPi = 3.14159265358979323846;
// Both text and textWidth select this face, so a measured width matches the words as drawn.
const char* const kFont = "DejaVu Sans";

enum class PictureFormat { png, svg };

// "1 strike", "3 strikes".
std::string count(std::size_t n, const char* thing) {
    // Only n == 1 drops the "s": count(1, "strike") gives "1 strike", while count(0, "unit") gives
    // "0 units".
    return num(static_cast<long long>(n)) + " " + thing + (n == 1 ? "" : "s");
}

PictureFormat formatOf(const std::filesystem::path& path) {
    // The extension is lowered before the comparison, so "map.PNG" is a PNG. A path with no
    // extension, or any other extension, throws with only the file name in the message.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") return PictureFormat::png;
    if (extension == ".svg") return PictureFormat::svg;
    throw ScenarioError("a map picture is a .png or .svg file, not \"" +
                        path.filename().string() + "\"");
}

// These deleters let unique_ptr release cairo objects on every way out, including when
// requireSuccess throws partway through writing.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Turns any cairo status other than success into a ScenarioError that names the path and carries
// cairo's own text for the status.
void requireSuccess(cairo_status_t status, const std::filesystem::path& path) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw ScenarioError("cannot write " + path.generic_string() + ": " +
                            cairo_status_to_string(status));
    }
}

// Draws one scene onto a cairo context, back to front: ground and grid, the base's walls, the
// strikes, the units, the fight groups, the spawn locations, then the title and the legend.
class Painter {
public:
    // mark_ is 1.3 times the scale but never below 2.5 pixels: scale 4 gives 5.2, and scale 1
    // gives 2.5. It reads frame_, so frame_ must stay declared before mark_.
    Painter(cairo_t* cr, const MapScene& scene)
        : cr_(cr), scene_(scene), frame_(scene.extent),
          mark_(std::max(2.5, frame_.scale() * 1.3)) {}

    // Later marks cover earlier ones, so units lie over strikes, and location rings lie over both;
    // the title and legend come last.
    void paint() {
        background();
        grid();
        wallsAndTubes();
        for (const Strike& strike : scene_.strikes) strikeMark(strike);
        for (const TilePoint& target : scene_.showerTargets) {
            showerTarget(frame_.pixelX(target.x), frame_.pixelY(target.y));
        }
        for (const MapUnit& unit : scene_.units) {
            unitMark(unitCategory(unit.unit.type), palette::owner(unit.unit.owner),
                     frame_.pixelX(unit.unit.x), frame_.pixelY(unit.unit.y));
        }
        for (const MapGroup& group : scene_.groups) groupMark(group);
        for (const MapLocation& location : scene_.locations) locationMark(location);
        title();
        legend();
    }

private:
    // Rgb channels run 0–255 and cairo wants 0–1, so 255 becomes 1.0 and 128 about 0.5.
    void colour(Rgb rgb, double alpha = 1) {
        cairo_set_source_rgba(cr_, rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0, alpha);
    }

    // The face and size are set on every call because callers mix sizes and weights; y is the
    // baseline of the words.
    void text(double x, double y, const std::string& words, double size, Rgb rgb,
              bool bold = false) {
        cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, size);
        colour(rgb);
        cairo_move_to(cr_, x, y);
        cairo_show_text(cr_, words.c_str());
    }

    // Words beside a mark at x: `gap` to its right, or to its left where the map ends.
    void label(double x, double y, double gap, const std::string& words, double size, bool bold) {
        const double width = textWidth(words, size, bold);
        // For example, with x = 700, gap = 10, width = 50 and mapRight = 740, the words would end
        // at 760, so they start at 700 - 10 - 50 = 640 instead.
        const double left = x + gap + width <= frame_.mapRight() ? x + gap : x - gap - width;
        text(left, y, words, size, palette::kInk, bold);
    }

    // The result is the pen advance (x_advance), not the inked box; it is the width that label and
    // the grid use to place words. The font stays selected afterwards.
    double textWidth(const std::string& words, double size, bool bold = false) {
        cairo_select_font_face(cr_, kFont, CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, words.c_str(), &extents);
        return extents.x_advance;
    }

    // Paper first covers the whole surface; then the map rectangle is filled with ground.
    // cairo_fill_preserve keeps that same path for the border stroke.
    void background() {
        colour(palette::kPaper);
        cairo_paint(cr_);
        cairo_rectangle(cr_, frame_.mapLeft(), frame_.mapTop(),
                        frame_.mapRight() - frame_.mapLeft(), frame_.mapBottom() - frame_.mapTop());
        colour(palette::kGround);
        cairo_fill_preserve(cr_);
        colour(palette::kBorder);
        cairo_set_line_width(cr_, 1.5);
        cairo_stroke(cr_);
    }

    // Lines every 32 typed tiles (64 on a large map), labelled in typed coordinates.
    void grid() {
        const TileBox& box = scene_.extent;
        // Pictures at a scale of 1.5 pixels per tile or more get a line every 32 typed tiles;
        // smaller scales get one every 64.
        const int step = frame_.scale() >= 1.5 ? 32 : 64;
        cairo_set_line_width(cr_, 1);
        // A typed x sits at host x = typed + 31, so the loop stops once a line would pass the
        // extent's maxX. Rounding and then adding 0.5 puts each 1-pixel line on a pixel centre,
        // and each label is centred over its line.
        for (int typed = firstMultiple(typedX(box.minX), step); typed + 31 <= box.maxX;
             typed += step) {
            const double x = std::round(frame_.pixelX(typed + 31)) + 0.5;
            gridLine(x, frame_.mapTop(), x, frame_.mapBottom());
            const std::string label = num(typed);
            text(x - textWidth(label, 9) / 2, frame_.mapTop() - 6, label, 9, palette::kFaintInk);
        }
        // A typed y sits at host y = typed - 1. The labels are right-aligned 6 pixels left of the
        // map.
        for (int typed = firstMultiple(typedY(box.minY), step); typed - 1 <= box.maxY;
             typed += step) {
            const double y = std::round(frame_.pixelY(typed - 1)) + 0.5;
            gridLine(frame_.mapLeft(), y, frame_.mapRight(), y);
            const std::string label = num(typed);
            text(frame_.mapLeft() - 6 - textWidth(label, 9), y + 3, label, 9, palette::kFaintInk);
        }
    }

    // Rounds up to a multiple of step. Integer division truncates toward zero, so from = 40 and
    // step = 32 give down = 32, which is below 40, so the result is 64. From = -40 gives down =
    // -32, which is already above -40 and is returned.
    static int firstMultiple(int from, int step) {
        const int down = from / step * step;
        return down < from ? down + step : down;
    }

    void gridLine(double x1, double y1, double x2, double y2) {
        colour(palette::kGrid);
        cairo_move_to(cr_, x1, y1);
        cairo_line_to(cr_, x2, y2);
        cairo_stroke(cr_);
    }

    void wallsAndTubes() {
        // Every piece's square joins one path, and that path is filled once. The side is at least
        // 1 pixel, so pieces stay visible on a small scale.
        const double side = std::max(1.0, frame_.scale());
        for (const TilePoint& piece : scene_.wallsAndTubes) {
            cairo_rectangle(cr_, frame_.pixelX(piece.x) - side / 2, frame_.pixelY(piece.y) - side / 2,
                            side, side);
        }
        colour(palette::kWallOrTube);
        cairo_fill(cr_);
    }

    // One filled shape per unit, in its owner's colour, with a thin light edge.
    void unitMark(UnitCategory category, Rgb fill, double x, double y) {
        unitMark(category, fill, x, y, mark_);
    }

    // r is half the square's side and the circle's radius. The diamond reaches 1.3r so that it
    // reads as large as the others. cairo_new_sub_path keeps the arc from joining the previous
    // point. Fill and then a light stroke at 0.9 opacity draw the same path.
    void unitMark(UnitCategory category, Rgb fill, double x, double y, double r) {
        switch (category) {
        case UnitCategory::structure:
            cairo_rectangle(cr_, x - r, y - r, 2 * r, 2 * r);
            break;
        case UnitCategory::beacon:
            cairo_move_to(cr_, x, y - r * 1.3);
            cairo_line_to(cr_, x + r * 1.3, y);
            cairo_line_to(cr_, x, y + r * 1.3);
            cairo_line_to(cr_, x - r * 1.3, y);
            cairo_close_path(cr_);
            break;
        case UnitCategory::vehicle:
        case UnitCategory::other:
            cairo_new_sub_path(cr_);
            cairo_arc(cr_, x, y, r, 0, 2 * kPi);
            break;
        }
        colour(fill);
        cairo_fill_preserve(cr_);
        colour(palette::kHalo, 0.9);
        cairo_set_line_width(cr_, 0.8);
        cairo_stroke(cr_);
    }

    // The ring's radius is 3.5 marks. Its dash pattern is switched off again after the stroke, so
    // later strokes stay solid.
    void groupMark(const MapGroup& group) {
        if (group.unitCount == 0) return;  // an empty group stands nowhere
        const double x = frame_.pixelX(group.x);
        const double y = frame_.pixelY(group.y);
        const double r = mark_ * 3.5;
        const double dash[] = {3, 2};
        cairo_set_dash(cr_, dash, 2, 0);
        cairo_set_line_width(cr_, 1.2);
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, x, y, r, 0, 2 * kPi);
        colour(palette::kGroup);
        cairo_stroke(cr_);
        cairo_set_dash(cr_, nullptr, 0, 0);
        // Groups spawned at one place share a ring: their labels stack above it.
        const int stacked = groupsLabelledAt_[{std::lround(x), std::lround(y)}]++;
        label(x, y - r * 0.8 - stacked * 11, r * 0.75,
              groupText(group.handle) + " (" + count(group.unitCount, "unit") + ")", 9, false);
    }

    // pixelX and pixelY clamp to the extent, so a location outside it is drawn on the map's edge,
    // and its label says so.
    void locationMark(const MapLocation& location) {
        const double x = frame_.pixelX(location.x);
        const double y = frame_.pixelY(location.y);
        locationRing(x, y);
        std::string words = "loc " + num(location.slot) + ", weight " + num(location.weight);
        if (!scene_.extent.contains(location.x, location.y)) words += " (beyond the map)";
        label(x, y + 4, 10, words, 10, true);
    }

    // A ring with a dot in its middle, one shape: what spawns there still shows inside the ring.
    void locationRing(double x, double y) {
        // With the even-odd rule, the band between radii 8 and 5.5 is filled, the band from 5.5 to
        // 2.5 is left empty, and the core within 2.5 is filled. The rule goes back to winding
        // because every other fill here relies on it.
        for (const double r : {8.0, 5.5, 2.5}) {
            cairo_new_sub_path(cr_);
            cairo_arc(cr_, x, y, r, 0, 2 * kPi);
        }
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
        colour(palette::kLocation);
        cairo_fill(cr_);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    }

    void strikeMark(const Strike& strike) {
        const double x1 = frame_.pixelX(strike.x1);
        const double y1 = frame_.pixelY(strike.y1);
        const double x2 = frame_.pixelX(strike.x2);
        const double y2 = frame_.pixelY(strike.y2);
        // Only storms and vortices use the far end (x2, y2); quakes and meteors use the start and
        // the strength.
        switch (strike.kind) {
        case StrikeKind::storm: stormPath(x1, y1, x2, y2); break;
        case StrikeKind::vortex: vortexPath(x1, y1, x2, y2); break;
        case StrikeKind::quake: quakeRings(x1, y1, strike.strength); break;
        case StrikeKind::meteor: meteorStar(x1, y1, strike.strength); break;
        }
        label(x1, y1 - 7, 7, "@" + num(strike.time), 9, false);
    }

    // A lightning zig-zag from one end to the other.
    void stormPath(double x1, double y1, double x2, double y2) {
        const double length = std::hypot(x2 - x1, y2 - y1);
        // One leg per 10 pixels, and at least 2. Length 55 gives 5 legs: four inner points,
        // alternately 4 pixels to either side along the unit normal (nx, ny). A zero length takes
        // the normal (0, 1), which avoids dividing by zero.
        const int legs = std::max(2, static_cast<int>(length / 10));
        const double nx = length > 0 ? -(y2 - y1) / length : 0;
        const double ny = length > 0 ? (x2 - x1) / length : 1;
        cairo_move_to(cr_, x1, y1);
        for (int i = 1; i < legs; ++i) {
            const double t = static_cast<double>(i) / legs;
            const double side = (i % 2 == 0 ? 1 : -1) * 4.0;
            cairo_line_to(cr_, x1 + (x2 - x1) * t + nx * side, y1 + (y2 - y1) * t + ny * side);
        }
        cairo_line_to(cr_, x2, y2);
        cairo_set_line_width(cr_, 2.5);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        colour(palette::kStorm);
        cairo_stroke(cr_);
    }

    // A spiral where the vortex starts, its track, and an arrow head where it ends.
    void vortexPath(double x1, double y1, double x2, double y2) {
        cairo_move_to(cr_, x1, y1);
        // 40 steps of π/10 make two full turns, while the radius grows to 7 pixels.
        for (int i = 1; i <= 40; ++i) {
            const double angle = i * kPi / 10;
            const double r = 7.0 * i / 40;
            cairo_line_to(cr_, x1 + r * std::cos(angle), y1 + r * std::sin(angle));
        }
        cairo_move_to(cr_, x1, y1);
        cairo_line_to(cr_, x2, y2);
        const double length = std::hypot(x2 - x1, y2 - y1);
        // The arrow head's two barbs start 7 pixels back along the track and 4 to either side. A
        // zero-length track gets no head.
        if (length > 0) {
            const double ux = (x2 - x1) / length;
            const double uy = (y2 - y1) / length;
            cairo_move_to(cr_, x2 - 7 * ux + 4 * uy, y2 - 7 * uy - 4 * ux);
            cairo_line_to(cr_, x2, y2);
            cairo_line_to(cr_, x2 - 7 * ux - 4 * uy, y2 - 7 * uy + 4 * ux);
        }
        cairo_set_line_width(cr_, 2);
        colour(palette::kVortex);
        cairo_stroke(cr_);
    }

    // Rings that widen with the quake's strength.
    void quakeRings(double x, double y, int strength) {
        // Strength is clamped to 0–10, so reach runs from 4 to 19; strength 4 gives 10. The three
        // rings then have radii 6.7, 13.3 and 20.
        const double reach = 4 + std::clamp(strength, 0, 10) * 1.5;
        for (int ring = 1; ring <= 3; ++ring) {
            cairo_new_sub_path(cr_);
            cairo_arc(cr_, x, y, reach * ring / 1.5, 0, 2 * kPi);
        }
        cairo_set_line_width(cr_, 1.6);
        colour(palette::kQuake);
        cairo_stroke(cr_);
    }

    // A burst that grows with the meteor's strength.
    void meteorStar(double x, double y, int strength) {
        // The 16 points alternate between the outer radius and 0.45 of it, every π/8, which makes
        // an eight-pointed star. Strength 0 gives radii 5 and 2.25.
        const double outer = 5 + std::clamp(strength, 0, 10) * 1.5;
        for (int i = 0; i < 16; ++i) {
            const double angle = i * kPi / 8;
            const double r = i % 2 == 0 ? outer : outer * 0.45;
            if (i == 0) {
                cairo_move_to(cr_, x + r * std::cos(angle), y + r * std::sin(angle));
            } else {
                cairo_line_to(cr_, x + r * std::cos(angle), y + r * std::sin(angle));
            }
        }
        cairo_close_path(cr_);
        colour(palette::kMeteor);
        cairo_fill(cr_);
    }

    void showerTarget(double x, double y) {
        cairo_new_sub_path(cr_);
        // A radius-5 circle crossed by arms that reach 9 pixels each way.
        cairo_arc(cr_, x, y, 5, 0, 2 * kPi);
        cairo_move_to(cr_, x - 9, y);
        cairo_line_to(cr_, x + 9, y);
        cairo_move_to(cr_, x, y - 9);
        cairo_line_to(cr_, x, y + 9);
        cairo_set_line_width(cr_, 1.4);
        colour(palette::kShowerTarget);
        cairo_stroke(cr_);
    }

    void title() {
        // The title sits at fixed heights 26 and 44, left-aligned with the map, in the margin
        // above it.
        text(frame_.mapLeft(), 26, "Map at game time " + num(scene_.time), 16, palette::kInk, true);
        text(frame_.mapLeft(), 44,
             "positions as typed (host x = typed x + 31, host y = typed y - 1)", 10,
             palette::kFaintInk);
    }

    // The legend: one row per kind of mark, then what the map holds.
    void legend() {
        const double x = frame_.legendLeft();
        double y = frame_.mapTop() + 4;
        text(x, y, "Legend", 13, palette::kInk, true);
        y += 22;
        // Each swatch is drawn at the current y before row is called; row writes the words 22
        // pixels to the right and moves y down 20. Swapping this order would put each swatch
        // beside the wrong row.
        auto row = [&](const std::string& words) {
            text(x + 22, y + 4, words, 10, palette::kInk);
            y += 20;
        };
        const double swatch = 5;
        for (int player = 0; player < scene_.playerCount; ++player) {
            unitMark(UnitCategory::vehicle, palette::owner(player), x + 8, y, swatch);
            // humans holds one entry per player, as buildMapScene fills it, so indexing up to
            // playerCount stays within it.
            row("player " + num(player) + (scene_.humans[player] ? " (human)" : " (computer)"));
        }
        unitMark(UnitCategory::beacon, palette::kNoOwner, x + 8, y, swatch);
        row("no owner");
        unitMark(UnitCategory::vehicle, palette::kFaintInk, x + 8, y, swatch);
        row("vehicle");
        unitMark(UnitCategory::structure, palette::kFaintInk, x + 8, y, swatch);
        row("structure");
        unitMark(UnitCategory::beacon, palette::kFaintInk, x + 8, y, swatch);
        row("beacon");
        cairo_rectangle(cr_, x + 4, y - 4, 8, 8);
        colour(palette::kWallOrTube);
        cairo_fill(cr_);
        row("wall or tube");
        locationRing(x + 8, y);
        row("spawn location");
        groupSwatch(x + 8, y);
        row("fight group (its units)");
        stormPath(x, y, x + 16, y);
        row("storm path");
        vortexPath(x + 2, y, x + 16, y);
        row("vortex path");
        quakeRings(x + 8, y, 0);
        row("quake centre");
        meteorStar(x + 8, y, 0);
        row("meteor");
        showerTarget(x + 8, y);
        row("meteor shower target");
        // The extra 34 pixels leave a gap between the key and the summary below it.
        text(x, y + 4, "@T: game time of a strike", 10, palette::kFaintInk);
        y += 34;
        summary(x, y);
    }

    void groupSwatch(double x, double y) {
        // The same 3-on, 2-off dash as a fight group's ring, at a fixed radius of 7, and the dash
        // is cleared again afterwards.
        const double dash[] = {3, 2};
        cairo_set_dash(cr_, dash, 2, 0);
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, x, y, 7, 0, 2 * kPi);
        cairo_set_line_width(cr_, 1.2);
        colour(palette::kGroup);
        cairo_stroke(cr_);
        cairo_set_dash(cr_, nullptr, 0, 0);
    }

    void summary(double x, double y) {
        std::size_t counts[4] = {};
        // counts is indexed by the UnitCategory value, and slots 0, 1 and 2 are read as vehicles,
        // structures and beacons.
        for (const MapUnit& unit : scene_.units) ++counts[static_cast<int>(unitCategory(unit.unit.type))];
        const std::string lines[] = {
            "game time " + num(scene_.time),
            count(counts[0], "vehicle") + ", " + count(counts[1], "structure") + ", " +
                count(counts[2], "beacon"),
            count(scene_.locations.size(), "spawn location") + ", " +
                count(scene_.groups.size(), "fight group"),
            count(scene_.strikes.size(), "strike") +
                (scene_.showerTargets.empty()
                     ? std::string()
                     : ", " + count(scene_.showerTargets.size(), "shower strike") + " to come"),
        };
        for (const std::string& line : lines) {
            text(x, y, line, 10, palette::kInk);
            y += 16;
        }
        // This is the count of things that fell outside the extent, which pixelX and pixelY drew
        // on the map's edge.
        if (scene_.pinned != 0) {
            text(x, y, num(scene_.pinned) + " beyond the map, shown on its edge", 10,
                 palette::kShowerTarget);
        }
    }

    // The number of group labels already placed at each rounded pixel point, which groupMark uses
    // to stack labels above a shared ring.
    std::map<std::pair<long, long>, int> groupsLabelledAt_;
    cairo_t* cr_;
    const MapScene& scene_;
    MapFrame frame_;
    double mark_;  // half the size of a unit's mark
};

void paintInto(cairo_surface_t* surface, const MapScene& scene, const std::filesystem::path& path) {
    // The context is destroyed on return, after its status is checked; a drawing error throws
    // before the caller finishes or writes the surface.
    const Context context(cairo_create(surface));
    Painter(context.get(), scene).paint();
    requireSuccess(cairo_status(context.get()), path);
}

}  // namespace

PictureSize writeMapPicture(const World& world, const unsigned char* region,
                            const std::filesystem::path& path) {
    // The format is checked first, so a wrong extension fails before any scene is built.
    const PictureFormat format = formatOf(path);
    const MapScene scene = buildMapScene(world, region);
    const MapFrame frame(scene.extent);
    std::error_code ignored;
    // Errors from creating the folders are ignored here; a folder that cannot be made shows up
    // later as cairo's failure to write the file.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);

    const std::string file = path.string();
    if (format == PictureFormat::svg) {
        const Surface surface(cairo_svg_surface_create(file.c_str(), frame.width(), frame.height()));
        requireSuccess(cairo_surface_status(surface.get()), path);
        paintInto(surface.get(), scene, path);
        // Finishing completes the SVG output, so the status is checked again after it.
        cairo_surface_finish(surface.get());
        requireSuccess(cairo_surface_status(surface.get()), path);
    } else {
        // RGB24 has no alpha, so the paper painted first covers every pixel. The PNG is written
        // only after all drawing is done.
        const Surface surface(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame.width(), frame.height()));
        requireSuccess(cairo_surface_status(surface.get()), path);
        paintInto(surface.get(), scene, path);
        requireSuccess(cairo_surface_write_to_png(surface.get(), file.c_str()), path);
    }
    return PictureSize{frame.width(), frame.height()};
}

}  // namespace sim
