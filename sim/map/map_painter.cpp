#include "sim/map/map_painter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "sim/text/trace.h"
#include "sim/text/typed_position.h"

namespace sim {

namespace {

constexpr double kPi = 3.14159265358979323846;

// "1 strike", "3 strikes".
std::string count(std::size_t n, const char* thing) {
    return num(static_cast<long long>(n)) + " " + thing + (n == 1 ? "" : "s");
}

// About how wide the words come out in the map's font: enough to choose the side of a mark
// that a label fits on, the same in every format and build.
double estimatedWidth(const std::string& words, double size, bool bold) {
    return static_cast<double>(words.size()) * size * (bold ? 0.68 : 0.6);
}

int firstMultiple(int from, int step) {
    const int down = from / step * step;
    return down < from ? down + step : down;
}

class Painter {
public:
    Painter(const MapScene& scene, const MapFrame& frame, MapCanvas& canvas)
        : scene_(scene), frame_(frame), canvas_(canvas),
          mark_(std::max(2.5, frame_.scale() * 1.3)) {}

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
                     frame_.pixelX(unit.unit.x), frame_.pixelY(unit.unit.y), mark_);
        }
        for (const MapGroup& group : scene_.groups) groupMark(group);
        for (const MapLocation& location : scene_.locations) locationMark(location);
        title();
        legend();
    }

private:
    void text(double x, double y, const std::string& words, double size, Rgb colour,
              bool bold = false, TextAnchor anchor = TextAnchor::start) {
        canvas_.text(x, y, words, TextStyle{size, colour, bold, anchor});
    }

    // Words beside a mark at x: `gap` to its right, or to its left where the map ends.
    void label(double x, double y, double gap, const std::string& words, double size, bool bold) {
        if (x + gap + estimatedWidth(words, size, bold) <= frame_.mapRight()) {
            text(x + gap, y, words, size, palette::kInk, bold);
        } else {
            text(x - gap, y, words, size, palette::kInk, bold, TextAnchor::end);
        }
    }

    void background() {
        canvas_.rectangle(0, 0, frame_.width(), frame_.height());
        canvas_.fill({palette::kPaper});
        canvas_.rectangle(frame_.mapLeft(), frame_.mapTop(), frame_.mapRight() - frame_.mapLeft(),
                          frame_.mapBottom() - frame_.mapTop());
        canvas_.draw(Fill{palette::kGround}, Stroke{palette::kBorder, 1.5});
    }

    // Lines every 32 typed tiles (64 on a large map), labelled in typed coordinates.
    void grid() {
        const TileBox& box = scene_.extent;
        const int step = frame_.scale() >= 1.5 ? 32 : 64;
        for (int typed = firstMultiple(typedX(box.minX), step); typed + 31 <= box.maxX;
             typed += step) {
            const double x = std::round(frame_.pixelX(typed + 31)) + 0.5;
            gridLine(x, frame_.mapTop(), x, frame_.mapBottom());
            text(x, frame_.mapTop() - 6, num(typed), 9, palette::kFaintInk, false,
                 TextAnchor::middle);
        }
        for (int typed = firstMultiple(typedY(box.minY), step); typed - 1 <= box.maxY;
             typed += step) {
            const double y = std::round(frame_.pixelY(typed - 1)) + 0.5;
            gridLine(frame_.mapLeft(), y, frame_.mapRight(), y);
            text(frame_.mapLeft() - 6, y + 3, num(typed), 9, palette::kFaintInk, false,
                 TextAnchor::end);
        }
    }

    void gridLine(double x1, double y1, double x2, double y2) {
        canvas_.moveTo(x1, y1);
        canvas_.lineTo(x2, y2);
        canvas_.stroke({palette::kGrid});
    }

    void wallsAndTubes() {
        const double side = std::max(1.0, frame_.scale());
        for (const TilePoint& piece : scene_.wallsAndTubes) {
            canvas_.rectangle(frame_.pixelX(piece.x) - side / 2, frame_.pixelY(piece.y) - side / 2,
                              side, side);
        }
        canvas_.fill({palette::kWallOrTube});
    }

    // One filled shape per unit, in its owner's colour, with a thin light edge.
    void unitMark(UnitCategory category, Rgb colour, double x, double y, double r) {
        switch (category) {
        case UnitCategory::structure:
            canvas_.rectangle(x - r, y - r, 2 * r, 2 * r);
            break;
        case UnitCategory::beacon:
            canvas_.moveTo(x, y - r * 1.3);
            canvas_.lineTo(x + r * 1.3, y);
            canvas_.lineTo(x, y + r * 1.3);
            canvas_.lineTo(x - r * 1.3, y);
            canvas_.closePath();
            break;
        case UnitCategory::vehicle:
        case UnitCategory::other:
            canvas_.circle(x, y, r);
            break;
        }
        canvas_.draw(Fill{colour}, Stroke{palette::kHalo, 0.8, 0.9});
    }

    void groupRing(double x, double y, double r) {
        canvas_.circle(x, y, r);
        canvas_.stroke({palette::kGroup, 1.2, 1, true});
    }

    void groupMark(const MapGroup& group) {
        if (group.unitCount == 0) return;  // an empty group stands nowhere
        const double x = frame_.pixelX(group.x);
        const double y = frame_.pixelY(group.y);
        const double r = mark_ * 3.5;
        groupRing(x, y, r);
        // Groups spawned at one place share a ring: their labels stack above it.
        const int stacked = groupsLabelledAt_[{std::lround(x), std::lround(y)}]++;
        label(x, y - r * 0.8 - stacked * 11, r * 0.75,
              groupText(group.handle) + " (" + count(group.unitCount, "unit") + ")", 9, false);
    }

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
        for (const double r : {8.0, 5.5, 2.5}) canvas_.circle(x, y, r);
        canvas_.fill({palette::kLocation, true});
    }

    void strikeMark(const Strike& strike) {
        const double x1 = frame_.pixelX(strike.x1);
        const double y1 = frame_.pixelY(strike.y1);
        const double x2 = frame_.pixelX(strike.x2);
        const double y2 = frame_.pixelY(strike.y2);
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
        const int legs = std::max(2, static_cast<int>(length / 10));
        const double nx = length > 0 ? -(y2 - y1) / length : 0;
        const double ny = length > 0 ? (x2 - x1) / length : 1;
        canvas_.moveTo(x1, y1);
        for (int i = 1; i < legs; ++i) {
            const double t = static_cast<double>(i) / legs;
            const double side = (i % 2 == 0 ? 1 : -1) * 4.0;
            canvas_.lineTo(x1 + (x2 - x1) * t + nx * side, y1 + (y2 - y1) * t + ny * side);
        }
        canvas_.lineTo(x2, y2);
        canvas_.stroke({palette::kStorm, 2.5, 1, false, true});
    }

    // A spiral where the vortex starts, its track, and an arrow head where it ends.
    void vortexPath(double x1, double y1, double x2, double y2) {
        canvas_.moveTo(x1, y1);
        for (int i = 1; i <= 40; ++i) {
            const double angle = i * kPi / 10;
            const double r = 7.0 * i / 40;
            canvas_.lineTo(x1 + r * std::cos(angle), y1 + r * std::sin(angle));
        }
        canvas_.moveTo(x1, y1);
        canvas_.lineTo(x2, y2);
        const double length = std::hypot(x2 - x1, y2 - y1);
        if (length > 0) {
            const double ux = (x2 - x1) / length;
            const double uy = (y2 - y1) / length;
            canvas_.moveTo(x2 - 7 * ux + 4 * uy, y2 - 7 * uy - 4 * ux);
            canvas_.lineTo(x2, y2);
            canvas_.lineTo(x2 - 7 * ux - 4 * uy, y2 - 7 * uy + 4 * ux);
        }
        canvas_.stroke({palette::kVortex, 2});
    }

    // Rings that widen with the quake's strength.
    void quakeRings(double x, double y, int strength) {
        const double reach = 4 + std::clamp(strength, 0, 10) * 1.5;
        for (int ring = 1; ring <= 3; ++ring) canvas_.circle(x, y, reach * ring / 1.5);
        canvas_.stroke({palette::kQuake, 1.6});
    }

    // A burst that grows with the meteor's strength.
    void meteorStar(double x, double y, int strength) {
        const double outer = 5 + std::clamp(strength, 0, 10) * 1.5;
        for (int i = 0; i < 16; ++i) {
            const double angle = i * kPi / 8;
            const double r = i % 2 == 0 ? outer : outer * 0.45;
            const double px = x + r * std::cos(angle);
            const double py = y + r * std::sin(angle);
            if (i == 0) {
                canvas_.moveTo(px, py);
            } else {
                canvas_.lineTo(px, py);
            }
        }
        canvas_.closePath();
        canvas_.fill({palette::kMeteor});
    }

    void showerTarget(double x, double y) {
        canvas_.circle(x, y, 5);
        canvas_.moveTo(x - 9, y);
        canvas_.lineTo(x + 9, y);
        canvas_.moveTo(x, y - 9);
        canvas_.lineTo(x, y + 9);
        canvas_.stroke({palette::kShowerTarget, 1.4});
    }

    void title() {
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
        auto row = [&](const std::string& words) {
            text(x + 22, y + 4, words, 10, palette::kInk);
            y += 20;
        };
        const double swatch = 5;
        for (int player = 0; player < scene_.playerCount; ++player) {
            unitMark(UnitCategory::vehicle, palette::owner(player), x + 8, y, swatch);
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
        canvas_.rectangle(x + 4, y - 4, 8, 8);
        canvas_.fill({palette::kWallOrTube});
        row("wall or tube");
        locationRing(x + 8, y);
        row("spawn location");
        groupRing(x + 8, y, 7);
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
        text(x, y + 4, "@T: game time of a strike", 10, palette::kFaintInk);
        y += 34;
        summary(x, y);
    }

    void summary(double x, double y) {
        std::size_t counts[4] = {};
        for (const MapUnit& unit : scene_.units) {
            ++counts[static_cast<int>(unitCategory(unit.unit.type))];
        }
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
        if (scene_.pinned != 0) {
            text(x, y, num(scene_.pinned) + " beyond the map, shown on its edge", 10,
                 palette::kShowerTarget);
        }
    }

    const MapScene& scene_;
    const MapFrame& frame_;
    MapCanvas& canvas_;
    const double mark_;  // half the size of a unit's mark
    std::map<std::pair<long, long>, int> groupsLabelledAt_;
};

}  // namespace

void paintMap(const MapScene& scene, const MapFrame& frame, MapCanvas& canvas) {
    Painter(scene, frame, canvas).paint();
}

}  // namespace sim
