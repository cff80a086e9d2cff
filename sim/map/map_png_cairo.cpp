// The map picture as PNG, drawn with cairo (native build only).
#include <cairo.h>

#include <memory>
#include <string>

#include "sim/map/map_canvas.h"
#include "sim/map/map_formats.h"
#include "sim/map/map_painter.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

void requireSuccess(cairo_status_t status, const std::filesystem::path& path) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw ScenarioError("cannot write " + path.generic_string() + ": " +
                            cairo_status_to_string(status));
    }
}

// Carries out MapCanvas calls on one cairo context: moveTo, lineTo, circle and rectangle build a
// path, draw fills and/or strokes it, and text draws words straight away.
class CairoCanvas : public MapCanvas {
public:
    explicit CairoCanvas(cairo_t* cr) : cr_(cr) {}

    void moveTo(double x, double y) override { cairo_move_to(cr_, x, y); }
    void lineTo(double x, double y) override { cairo_line_to(cr_, x, y); }
    void closePath() override { cairo_close_path(cr_); }

    // A new sub-path keeps the circle from joining the previous point, and closing it lets a
    // stroke go all the way round.
    void circle(double x, double y, double r) override {
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, x, y, r, 0, 2 * kPi);
        cairo_close_path(cr_);
    }

    void rectangle(double x, double y, double width, double height) override {
        cairo_rectangle(cr_, x, y, width, height);
    }

    // Fill and stroke both keep the path, so one path can be both filled and outlined;
    // cairo_new_path then clears it, so each draw starts empty. A dash count of 0 turns dashing
    // off, so one dashed stroke never carries over to the next.
    void draw(const std::optional<Fill>& fill, const std::optional<Stroke>& stroke) override {
        if (fill) {
            colour(fill->colour);
            cairo_set_fill_rule(cr_, fill->evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                   : CAIRO_FILL_RULE_WINDING);
            cairo_fill_preserve(cr_);
        }
        if (stroke) {
            colour(stroke->colour, stroke->opacity);
            cairo_set_line_width(cr_, stroke->width);
            const double dash[] = {3, 2};
            cairo_set_dash(cr_, dash, stroke->dashed ? 2 : 0, 0);
            cairo_set_line_join(cr_, stroke->roundJoins ? CAIRO_LINE_JOIN_ROUND
                                                         : CAIRO_LINE_JOIN_MITER);
            cairo_stroke_preserve(cr_);
        }
        cairo_new_path(cr_);
    }

    void text(double x, double y, const std::string& words, const TextStyle& style) override {
        cairo_select_font_face(cr_, kMapFont, CAIRO_FONT_SLANT_NORMAL,
                               style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, style.size);
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, words.c_str(), &extents);
        // A middle anchor moves the start back by half the advance, and an end anchor by all of
        // it: words 40 pixels wide and centred on x start at x - 20.
        const double shift = style.anchor == TextAnchor::middle ? extents.x_advance / 2
                             : style.anchor == TextAnchor::end  ? extents.x_advance
                                                                : 0;
        colour(style.colour);
        cairo_move_to(cr_, x - shift, y);
        cairo_show_text(cr_, words.c_str());
        // cairo_show_text leaves a current point, and clearing the path keeps it out of the next
        // shape.
        cairo_new_path(cr_);
    }

private:
    void colour(Rgb rgb, double alpha = 1) {
        cairo_set_source_rgba(cr_, rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0, alpha);
    }

    cairo_t* cr_;
};

}  // namespace

void writePngMap(const MapScene& scene, const MapFrame& frame, const std::filesystem::path& path) {
    const Surface surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame.width(), frame.height()));
    requireSuccess(cairo_surface_status(surface.get()), path);
    {
        const Context context(cairo_create(surface.get()));
        CairoCanvas canvas(context.get());
        paintMap(scene, frame, canvas);
        requireSuccess(cairo_status(context.get()), path);
    }
    requireSuccess(cairo_surface_write_to_png(surface.get(), path.string().c_str()), path);
}

}  // namespace sim
