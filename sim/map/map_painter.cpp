#include "sim/map/map_painter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "sim/map/map_labels.h"
#include "sim/map/map_strike_places.h"
#include "sim/map/map_unit_marks.h"
#include "sim/text/trace.h"
#include "sim/text/typed_position.h"

namespace sim {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string count(std::size_t n) { return num(static_cast<long long>(n)); }

// "1 strike", "3 strikes".
std::string count(std::size_t n, const char* thing) {
    return count(n) + " " + thing + (n == 1 ? "" : "s");
}

// The rings of a spawn location, outermost first: wider than a unit's mark with a count, so that
// the ring still shows round what spawned there.
constexpr double kLocationRings[] = {11, 8, 2.5};

// Which words take their place first: a spawn location's, then a fight group's, then a
// strike's, so that the few that matter most are not crowded off the map by the many.
enum class LabelRank { location, group, strike };

// Words that go beside a mark once every mark is drawn.
struct PendingLabel {
    LabelRank rank;
    double x;
    double y;
    double gap;  // how far the mark reaches from x, y
    std::string words;
    TextStyle style;
    TilePoint tile;  // where the legend says it stands, when it finds no room on the map
};

int firstMultiple(int from, int step) {
    const int down = from / step * step;
    return down < from ? down + step : down;
}

class Painter {
public:
    Painter(const MapScene& scene, const MapFrame& frame, MapCanvas& canvas)
        : scene_(scene), frame_(frame), canvas_(canvas),
          mark_(unitMarkSize(frame_)),
          labels_({frame_.mapLeft() + 2, frame_.mapTop() + 2, frame_.mapRight() - 2,
                   frame_.mapBottom() - 2}) {}

    // From the ground up: what covers the ground widely first, the units above every ring and
    // burst, and the words last, where they cover nothing.
    void paint() {
        background();
        grid();
        wallsAndTubes();
        const std::size_t strikes = scene_.strikes.size();
        const std::size_t earlier = strikes - std::min(strikes, kStrikesInFull);
        earlierStrikes_ = strikePlaces(scene_.strikes, earlier, frame_);
        for (const StrikePlace& place : earlierStrikes_) earlierStrikeDot(place);
        for (std::size_t i = earlier; i < strikes; ++i) strikeMark(scene_.strikes[i]);
        for (const TilePoint& target : scene_.showerTargets) {
            showerTarget(frame_.pixelX(target.x), frame_.pixelY(target.y));
        }
        std::vector<bool> sharing(scene_.groups.size(), false);
        const std::vector<GroupsAt> gathered = groupsAtLocations(sharing);
        for (std::size_t i = 0; i < scene_.groups.size(); ++i) {
            groupMark(scene_.groups[i], !sharing[i]);
        }
        for (std::size_t i = 0; i < scene_.locations.size(); ++i) {
            locationMark(scene_.locations[i], gathered[i]);
        }
        for (const UnitMark& mark : layoutUnitMarks(scene_, frame_, mark_)) unitMark(mark);
        placeLabels();
        title();
        legend();
    }

private:
    void text(double x, double y, const std::string& words, double size, Rgb colour,
              bool bold = false, TextAnchor anchor = TextAnchor::start) {
        canvas_.text(x, y, words, TextStyle{size, colour, bold, anchor});
    }

    void label(LabelRank rank, double x, double y, double gap, const std::string& words,
               TilePoint tile, bool bold = false) {
        pending_.push_back({rank, x, y, gap, words,
                            TextStyle{bold ? 10.0 : 9.0, palette::kInk, bold}, tile});
    }

    // Each label by its rank (locations, groups, strikes), and in the order asked within it,
    // takes the nearest free place; a little further out each time when the places next to its
    // mark are taken. Only the first few hundred are tried.
    void placeLabels() {
        std::stable_sort(pending_.begin(), pending_.end(),
                         [](const PendingLabel& a, const PendingLabel& b) {
                             return a.rank < b.rank;
                         });
        if (pending_.size() > kMapLabelsTried) {
            leftOutCount_ += pending_.size() - kMapLabelsTried;
            pending_.resize(kMapLabelsTried);
        }
        for (const PendingLabel& pending : pending_) {
            std::optional<LabelSpot> spot;
            for (int further = 0; further < 5 && !spot; ++further) {
                spot = labels_.place(pending.x, pending.y, pending.gap + further * 6,
                                     pending.words, pending.style);
            }
            if (spot) {
                TextStyle style = pending.style;
                style.anchor = spot->anchor;
                canvas_.text(spot->x, spot->y, pending.words, style);
            } else {
                leftOut(pending.words + " at " + typedPosition(pending.tile.x, pending.tile.y));
            }
        }
    }

    void background() {
        canvas_.rectangle(0, 0, frame_.width(), frame_.height());
        canvas_.fill({palette::kPaper});
        canvas_.rectangle(frame_.mapLeft(), frame_.mapTop(), frame_.mapRight() - frame_.mapLeft(),
                          frame_.mapBottom() - frame_.mapTop());
        canvas_.draw(Fill{palette::kGround}, Stroke{palette::kBorder, 1.5});
    }

    // Lines every 32 typed tiles (16 on a close view, 64 on a large map), labelled in typed
    // coordinates.
    void grid() {
        const TileBox& box = scene_.extent;
        const int step = frame_.scale() >= 6 ? 16 : frame_.scale() >= 1.5 ? 32 : 64;
        for (int typed = firstMultiple(typedX(box.minX), step); hostX(typed) <= box.maxX;
             typed += step) {
            const double x = std::round(frame_.pixelX(hostX(typed))) + 0.5;
            gridLine(x, frame_.mapTop(), x, frame_.mapBottom());
            text(x, frame_.mapTop() - 6, num(typed), 9, palette::kFaintInk, false,
                 TextAnchor::middle);
        }
        for (int typed = firstMultiple(typedY(box.minY), step); hostY(typed) <= box.maxY;
             typed += step) {
            const double y = std::round(frame_.pixelY(hostY(typed))) + 0.5;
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
            const double x = frame_.pixelX(piece.x) - side / 2;
            const double y = frame_.pixelY(piece.y) - side / 2;
            canvas_.rectangle(x, y, side, side);
            labels_.avoid({x, y, x + side, y + side});
        }
        canvas_.fill({palette::kWallOrTube});
    }

    // One filled shape per unit, or per units of one owner and kind on one tile with their
    // count inside, in its owner's colour, with a thin light edge.
    void unitMark(const UnitMark& mark) {
        unitShape(mark.category, mark.colour, mark.x, mark.y, mark.r);
        labels_.avoidCircle(mark.x, mark.y, markReach(mark) + 0.5);
        if (mark.handles.size() > 1) {
            text(mark.x, mark.y + kCountTextSize * 0.37, count(mark.handles.size()),
                 kCountTextSize, palette::kHalo, true, TextAnchor::middle);
        }
    }

    void unitShape(UnitCategory category, Rgb colour, double x, double y, double r) {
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

    // The fight groups that stand at a spawn location (their units' middle within its ring),
    // one entry per location in the scene's order. Two or more groups at one location share the
    // location's group label: `sharing` says which, by the scene's groups.
    struct GroupsAt {
        std::vector<std::size_t> groups;  // indices into the scene's groups
        int units = 0;
    };
    std::vector<GroupsAt> groupsAtLocations(std::vector<bool>& sharing) const {
        std::vector<GroupsAt> gathered(scene_.locations.size());
        for (std::size_t g = 0; g < scene_.groups.size(); ++g) {
            const MapGroup& group = scene_.groups[g];
            if (group.unitCount == 0) continue;
            for (std::size_t l = 0; l < scene_.locations.size(); ++l) {
                const MapLocation& location = scene_.locations[l];
                if (std::hypot(frame_.pixelX(group.x) - frame_.pixelX(location.x),
                               frame_.pixelY(group.y) - frame_.pixelY(location.y)) <=
                    kLocationRings[0]) {
                    gathered[l].groups.push_back(g);
                    gathered[l].units += group.unitCount;
                    break;
                }
            }
        }
        for (const GroupsAt& at : gathered) {
            if (at.groups.size() < 2) continue;
            for (const std::size_t group : at.groups) sharing[group] = true;
        }
        return gathered;
    }

    void groupMark(const MapGroup& group, bool labelled) {
        if (group.unitCount == 0) return;  // an empty group stands nowhere
        const double x = frame_.pixelX(group.x);
        const double y = frame_.pixelY(group.y);
        const double r = mark_ * 3.5;
        groupRing(x, y, r);
        labels_.avoidCircle(x, y, r + 0.6);
        if (!labelled) return;
        label(LabelRank::group, x, y, r + 3,
              groupText(group.handle) + " (" + count(group.unitCount, "unit") + ")",
              {static_cast<int>(std::lround(group.x)), static_cast<int>(std::lround(group.y))});
    }

    void locationMark(const MapLocation& location, const GroupsAt& groups) {
        const double x = frame_.pixelX(location.x);
        const double y = frame_.pixelY(location.y);
        locationRing(x, y);
        labels_.avoidCircle(x, y, kLocationRings[0]);
        std::string words = "loc " + num(location.slot) + ", weight " + num(location.weight);
        if (!scene_.extent.contains(location.x, location.y)) words += " (beyond the map)";
        const TilePoint tile{location.x, location.y};
        label(LabelRank::location, x, y, kLocationRings[0] + 3, words, tile, true);
        if (groups.groups.size() > 1) {
            label(LabelRank::group, x, y, kLocationRings[0] + 3,
                  "loc " + num(location.slot) + ": " + count(groups.groups.size(), "group") +
                      ", " + count(static_cast<std::size_t>(groups.units), "unit"),
                  tile);
        }
    }

    // A ring with a dot in its middle, one shape.
    void locationRing(double x, double y, double size = 1) {
        for (const double r : kLocationRings) canvas_.circle(x, y, r * size);
        canvas_.fill({palette::kLocation, true});
    }

    void strikeMark(const Strike& strike) {
        const double x1 = frame_.pixelX(strike.x1);
        const double y1 = frame_.pixelY(strike.y1);
        const double x2 = frame_.pixelX(strike.x2);
        const double y2 = frame_.pixelY(strike.y2);
        double reach = 8;  // how far the mark reaches round x1, y1
        switch (strike.kind) {
        case StrikeKind::storm:
            stormPath(x1, y1, x2, y2);
            labels_.avoidLine(x1, y1, x2, y2, 5.5);
            break;
        case StrikeKind::vortex:
            vortexPath(x1, y1, x2, y2);
            labels_.avoidCircle(x1, y1, reach);
            labels_.avoidLine(x1, y1, x2, y2, 2);
            labels_.avoidCircle(x2, y2, 8);
            break;
        case StrikeKind::quake:
            reach = quakeRings(x1, y1, strike.strength) + 1;
            labels_.avoidCircle(x1, y1, reach);
            break;
        case StrikeKind::meteor:
            reach = meteorStar(x1, y1, strike.strength);
            labels_.avoidCircle(x1, y1, reach);
            break;
        }
        label(LabelRank::strike, x1, y1, reach + 2,
              std::string(strikeKindName(strike.kind)) + " @" + num(strike.time),
              {strike.x1, strike.y1});
    }

    // An earlier strike's place: a dot that grows with how many struck there, without words.
    void earlierStrikeDot(const StrikePlace& place) {
        const double r = std::min(4.5, 1.5 + 0.75 * std::log2(static_cast<double>(place.strikes)));
        canvas_.circle(place.x, place.y, r);
        canvas_.fill({palette::kEarlierStrike});
        labels_.avoidCircle(place.x, place.y, r + 0.5);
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

    // Rings that widen with the quake's strength; gives the outer ring's radius.
    double quakeRings(double x, double y, int strength) {
        const double reach = 4 + std::clamp(strength, 0, 10) * 1.5;
        for (int ring = 1; ring <= 3; ++ring) canvas_.circle(x, y, reach * ring / 1.5);
        canvas_.stroke({palette::kQuake, 1.6});
        return reach * 2;
    }

    // A burst that grows with the meteor's strength; gives its outer radius.
    double meteorStar(double x, double y, int strength) {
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
        return outer;
    }

    void showerTarget(double x, double y) {
        canvas_.circle(x, y, 5);
        canvas_.moveTo(x - 9, y);
        canvas_.lineTo(x + 9, y);
        canvas_.moveTo(x, y - 9);
        canvas_.lineTo(x, y + 9);
        canvas_.stroke({palette::kShowerTarget, 1.4});
        labels_.avoidCircle(x, y, 9.7);
    }

    void title() {
        text(frame_.mapLeft(), 26, "Map at game time " + num(scene_.time), 16, palette::kInk, true);
        text(frame_.mapLeft(), 44,
             "positions as typed; the game's tile is x + 31, y - 1", 10,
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
            unitShape(UnitCategory::vehicle, palette::owner(player), x + 8, y, swatch);
            row("player " + num(player) + (scene_.humans[player] ? " (human)" : " (computer)"));
        }
        unitShape(UnitCategory::beacon, palette::kNoOwner, x + 8, y, swatch);
        row("no owner");
        unitShape(UnitCategory::vehicle, palette::kFaintInk, x + 8, y, swatch);
        row("vehicle");
        unitShape(UnitCategory::structure, palette::kFaintInk, x + 8, y, swatch);
        row("structure");
        unitShape(UnitCategory::beacon, palette::kFaintInk, x + 8, y, swatch);
        row("beacon");
        unitMark({UnitCategory::vehicle, palette::kFaintInk, x + 8, y, 6.5, {0, 0, 0}});
        row("units close together (their count)");
        canvas_.rectangle(x + 4, y - 4, 8, 8);
        canvas_.fill({palette::kWallOrTube});
        row("wall or tube");
        locationRing(x + 8, y, 0.75);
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
        if (!earlierStrikes_.empty()) {
            earlierStrikeDot({x + 8, y, 4});
            row("earlier strikes (larger: more)");
        }
        text(x, y + 4, "storm @T: a strike's kind and game time", 10, palette::kFaintInk);
        y += 34;
        summary(x, y);
    }

    void summary(double x, double y) {
        std::size_t counts[4] = {};
        for (const MapUnit& unit : scene_.units) {
            ++counts[static_cast<int>(unitCategory(unit.unit.type))];
        }
        counts[static_cast<int>(UnitCategory::beacon)] += scene_.beaconsLeftOut;
        std::vector<std::pair<std::string, Rgb>> lines = {
            {"game time " + num(scene_.time), palette::kInk},
            {count(counts[0], "vehicle") + ", " + count(counts[1], "structure") + ", " +
                 count(counts[2], "beacon"),
             palette::kInk},
            {count(scene_.locations.size(), "spawn location") + ", " +
                 count(scene_.groups.size(), "fight group"),
             palette::kInk},
            {count(scene_.strikes.size(), "strike") +
                 (scene_.showerTargets.empty()
                      ? std::string()
                      : ", " + count(scene_.showerTargets.size(), "shower strike") + " to come"),
             palette::kInk},
        };
        if (!earlierStrikes_.empty()) {
            const std::size_t earlier = scene_.strikes.size() - kStrikesInFull;
            lines.push_back({count(earlier, "earlier strike") + " as dots, the latest " +
                                 count(kStrikesInFull) + " in full",
                             palette::kFaintInk});
        }
        if (scene_.strikesBefore != 0) {
            lines.push_back({count(scene_.strikesBefore, "earlier strike") + " left out (before " +
                                 num(scene_.since) + ")",
                             palette::kFaintInk});
        }
        if (scene_.beaconsLeftOut != 0) {
            lines.push_back({count(scene_.beaconsLeftOut, "beacon") + " outside this view",
                             palette::kFaintInk});
        }
        if (scene_.pinned != 0) {
            lines.push_back({num(scene_.pinned) + " beyond the map, shown on its edge",
                             palette::kShowerTarget});
        }
        for (const auto& [words, colour] : lines) {
            text(x, y, words, 10, colour);
            y += 16;
        }
        leftOutLabels(x, y + 10);
    }

    // A label that found no room on the map, or was not tried: the first few are listed with
    // where they belong, the others counted.
    void leftOut(std::string words) {
        if (leftOut_.size() < kListed) leftOut_.push_back(std::move(words));
        ++leftOutCount_;
    }

    // The labels that found no room on the map, with where they belong; the longest lists end
    // with how many more there are.
    void leftOutLabels(double x, double y) {
        if (leftOutCount_ == 0) return;
        text(x, y, "Labels without room on the map:", 10, palette::kInk, true);
        y += 16;
        for (const std::string& words : leftOut_) {
            text(x, y, words, 9, palette::kInk);
            y += 14;
        }
        if (leftOutCount_ > leftOut_.size()) {
            text(x, y, "and " + count(leftOutCount_ - leftOut_.size()) + " more", 9,
                 palette::kFaintInk);
        }
    }

    static constexpr std::size_t kListed = 10;  // left-out labels listed in the legend

    const MapScene& scene_;
    const MapFrame& frame_;
    MapCanvas& canvas_;
    const double mark_;  // half the size of a unit's mark
    LabelPlacer labels_;
    std::vector<PendingLabel> pending_;
    std::vector<std::string> leftOut_;  // the first of those left out
    std::size_t leftOutCount_ = 0;
    std::vector<StrikePlace> earlierStrikes_;
};

}  // namespace

void paintMap(const MapScene& scene, const MapFrame& frame, MapCanvas& canvas) {
    Painter(scene, frame, canvas).paint();
}

}  // namespace sim
