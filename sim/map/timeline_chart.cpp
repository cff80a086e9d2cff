/*
 * Draws a Timeline as an SVG chart 960 pixels wide. It has a title, a time axis whose round ticks
 * run as grid lines down the chart, and one band per row with marks for spawns, strikes, events
 * and refusals and sparse labels. Below these is a step graph of the fight groups alive.
 * ChartPainter's height comes from the row count alone, so the canvas is sized before painting.
 * writeTimelineChart checks the extension, makes the folders and writes the file.
 */
#include "sim/map/timeline_chart.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "sim/map/map_palette.h"
#include "sim/map/svg_canvas.h"
#include "sim/text/scenario_error.h"
#include "sim/text/trace.h"
#include "sim/text/typed_position.h"

namespace sim {

namespace {

constexpr int kWidth = 960;
constexpr double kLeft = 90;    // the row names stand left of it
constexpr double kRight = 880;  // the axis ends here, with room for the last labels
constexpr double kAxisY = 44;
constexpr double kFirstRowY = 64;
constexpr double kRowHeight = 30;
constexpr double kCountHeight = 90;  // the fight-group graph
constexpr int kFullTable = 30;
constexpr Rgb kRefused{204, 0, 0};
// About how wide a character of a 9-pixel label is, for keeping labels apart.
constexpr double kLabelCharWidth = 5.2;

const TextStyle kSmall{9, palette::kInk, false, TextAnchor::middle};
const TextStyle kFaint{9, palette::kFaintInk, false, TextAnchor::middle};

// A round step of game time that cuts `span` into at most ten parts: 1, 2 or 5 times a power of
// ten.
std::int64_t tickStep(std::int64_t span) {
    // Tries 1, 2, 5, 10, 20, 50 and so on and keeps the first step that gives at most ten parts: a
    // span of 1234 gives 1234, 617, 246, 123, 61, 24, 12 and then 6 parts, so the step is 200 and
    // the ticks run from 0 to 1200.
    std::int64_t step = 1;
    while (true) {
        for (int factor : {1, 2, 5}) {
            if (span / (step * factor) <= 10) return step * factor;
        }
        step *= 10;
    }
}

Rgb strikeColour(const std::string& row) {
    // Any other row name gets the meteor colour.
    if (row == "storm") return palette::kStorm;
    if (row == "vortex") return palette::kVortex;
    if (row == "quake") return palette::kQuake;
    return palette::kMeteor;
}

class ChartPainter {
public:
    ChartPainter(const Timeline& timeline, SvgCanvas& canvas)
        : timeline_(timeline), canvas_(canvas), end_(std::max<std::int64_t>(timeline.now, 1)) {}

    static int height(const Timeline& timeline) {
        // The first row starts at 64, each row takes 30, and the graph takes 30 above, 90 and 30
        // below: four rows give 64 + 120 + 150 = 334.
        return static_cast<int>(kFirstRowY + kRowHeight * timeline.rows.size() + 30 +
                                kCountHeight + 30);
    }

    void paint() {
        // The paper comes first because the canvas writes elements in the order they are drawn, so
        // everything drawn later lies on top of it.
        canvas_.rectangle(0, 0, kWidth, height(timeline_));
        canvas_.fill({palette::kPaper});
        canvas_.text(kLeft, 18, "Timeline: game time 0 to " + num(timeline_.now),
                     {12, palette::kInk, true, TextAnchor::start});
        axis();
        double y = kFirstRowY;
        for (const TimelineRow& row : timeline_.rows) {
            rowBand(row, y);
            y += kRowHeight;
        }
        groupsAlive(y + 30);
    }

private:
    double xOf(std::int64_t time) const {
        // Runs straight from kLeft at time 0 to kRight at end_: with end_ at 1000, time 250 lands
        // at 90 + 790 × 0.25 = 287.5.
        return kLeft + (kRight - kLeft) * static_cast<double>(time) / static_cast<double>(end_);
    }

    void axis() {
        // Grid lines run from the axis down to 20 pixels above the chart's foot, across every band
        // and the graph.
        const double bottom = height(timeline_) - 20;
        const std::int64_t step = tickStep(end_);
        for (std::int64_t time = 0; time <= end_; time += step) {
            const double x = xOf(time);
            canvas_.moveTo(x, kAxisY);
            canvas_.lineTo(x, bottom);
            canvas_.stroke({palette::kGrid, 1});
            canvas_.text(x, kAxisY - 6, num(time), kFaint);
        }
    }

    void rowBand(const TimelineRow& row, double top) {
        const double middle = top + kRowHeight / 2;
        canvas_.text(kLeft - 8, middle + 3, row.name,
                     {10, palette::kInk, true, TextAnchor::end});
        canvas_.moveTo(kLeft, middle);
        canvas_.lineTo(kRight, middle);
        canvas_.stroke({palette::kBorder, 0.5});
        // A label only where it says something new in the row and finds room after the last
        // one: the marks of a repeating entry stand close together.
        std::string lastLabel;
        double labelsEnd = kLeft;
        for (const TimelineMark& mark : row.marks) {
            const double x = xOf(mark.time);
            const std::string label = markLabel(mark);
            switch (mark.kind) {
            case TimelineMark::Kind::spawn:
                // Spawn: a circle with the unit count above it.
                canvas_.circle(x, middle, 5);
                canvas_.draw(Fill{palette::kPlayers[1]}, Stroke{palette::kHalo, 1});
                canvas_.text(x, middle - 8, num(mark.units), kSmall);
                break;
            case TimelineMark::Kind::strike:
                // Strike: a diamond 10 wide and 12 tall, coloured by its row's name.
                canvas_.moveTo(x, middle - 6);
                canvas_.lineTo(x + 5, middle);
                canvas_.lineTo(x, middle + 6);
                canvas_.lineTo(x - 5, middle);
                canvas_.closePath();
                canvas_.fill({strikeColour(row.name)});
                break;
            case TimelineMark::Kind::event:
                canvas_.rectangle(x - 4, middle - 4, 8, 8);
                canvas_.fill({palette::kGroup});
                break;
            case TimelineMark::Kind::refusal:
                canvas_.moveTo(x - 5, middle - 5);
                canvas_.lineTo(x + 5, middle + 5);
                canvas_.moveTo(x - 5, middle + 5);
                canvas_.lineTo(x + 5, middle - 5);
                canvas_.stroke({kRefused, 2});
                break;
            }
            // lastLabel and labelsEnd change only when a label is drawn. The end is a guess from
            // the character count: a 10-character label at mark x 100 starts at 107 and is taken
            // to end at 107 + 52 + 6 = 165, so the next label needs a mark at x 158 or beyond.
            if (label != lastLabel && x + 7 >= labelsEnd) {
                const TextStyle style{9, mark.kind == TimelineMark::Kind::refusal ? kRefused
                                                                                 : palette::kFaintInk,
                                      false, TextAnchor::start};
                canvas_.text(x + 7, middle + 13, label, style);
                lastLabel = label;
                labelsEnd = x + 7 + kLabelCharWidth * static_cast<double>(label.size()) + 6;
            }
        }
    }

    static std::string markLabel(const TimelineMark& mark) {
        switch (mark.kind) {
        case TimelineMark::Kind::spawn:
            return num(mark.units) + " at " + typedPosition(mark.x, mark.y);
        case TimelineMark::Kind::strike:
            // A strike with a path reads from where it set out to where it ended; one without a
            // path shows only where it struck.
            return mark.path ? typedPosition(mark.x, mark.y) + " to " + typedPosition(mark.x2, mark.y2)
                             : typedPosition(mark.x, mark.y);
        case TimelineMark::Kind::event:
        case TimelineMark::Kind::refusal:
            return mark.text;
        }
        return "";
    }

    // The count of fight groups alive as steps, against the 30 slots of the module's table.
    void groupsAlive(double top) {
        const double bottom = top + kCountHeight;
        // 30 groups sit at the graph's top and 0 at its bottom, so 15 groups lie 45 pixels above
        // the bottom.
        const auto yOf = [&](int count) { return bottom - kCountHeight * count / kFullTable; };
        canvas_.text(kLeft - 8, top + 10, "fight groups", {10, palette::kInk, true, TextAnchor::end});
        canvas_.moveTo(kLeft, bottom);
        canvas_.lineTo(kRight, bottom);
        canvas_.stroke({palette::kBorder, 1});
        canvas_.moveTo(kLeft, yOf(kFullTable));
        canvas_.lineTo(kRight, yOf(kFullTable));
        canvas_.stroke({kRefused, 1, 1, true});
        canvas_.text(kLeft - 8, yOf(kFullTable) + 3, "30 (full)", {9, kRefused, false, TextAnchor::end});
        int count = 0;
        int most = 0;
        canvas_.moveTo(kLeft, yOf(0));
        for (const GroupsAlive& step : timeline_.groupsAlive) {
            // Each step runs across at the old count to the step's time and then up or down to its
            // new count, so the line keeps its level between changes; the last level runs on to
            // kRight.
            const double x = xOf(step.from);
            canvas_.lineTo(x, yOf(count));
            canvas_.lineTo(x, yOf(step.count));
            count = step.count;
            most = std::max(most, count);
        }
        canvas_.lineTo(kRight, yOf(count));
        canvas_.stroke({palette::kGroup, 1.5});
        canvas_.text(kRight, top - 4, "now " + num(count) + ", at most " + num(most),
                     {9, palette::kFaintInk, false, TextAnchor::end});
    }

    const Timeline& timeline_;
    SvgCanvas& canvas_;
    const std::int64_t end_;
};

}  // namespace

std::string svgTimeline(const Timeline& timeline) {
    SvgCanvas canvas(kWidth, ChartPainter::height(timeline));
    ChartPainter(timeline, canvas).paint();
    return canvas.finish();
}

void writeTimelineChart(const Timeline& timeline, const std::filesystem::path& path) {
    // Lowercased first, so .SVG and .Svg are accepted as well.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".svg") {
        throw ScenarioError("a timeline chart is an .svg file, not \"" +
                            path.filename().string() + "\"");
    }
    std::error_code ignored;  // a folder that cannot be made shows when the file is written
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    writeSvgFile(svgTimeline(timeline), path);
}

}  // namespace sim
