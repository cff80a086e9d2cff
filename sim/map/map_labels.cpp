#include "sim/map/map_labels.h"

#include <algorithm>
#include <cmath>

namespace sim {

double estimatedTextWidth(const std::string& words, double size, bool bold) {
    return static_cast<double>(words.size()) * size * (bold ? 0.68 : 0.6);
}

void LabelPlacer::avoidLine(double x1, double y1, double x2, double y2, double halfWidth) {
    const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    const int steps = std::max(1, static_cast<int>(std::ceil(length / halfWidth)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        avoidCircle(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, halfWidth);
    }
}

bool LabelPlacer::free(const PixelBox& box) const {
    if (box.left < area_.left || box.right > area_.right || box.top < area_.top ||
        box.bottom > area_.bottom) {
        return false;
    }
    return std::none_of(taken_.begin(), taken_.end(),
                        [&](const PixelBox& taken) { return taken.overlaps(box); });
}

std::optional<LabelSpot> LabelPlacer::place(double x, double y, double gap,
                                            const std::string& words, const TextStyle& style) {
    const double width = estimatedTextWidth(words, style.size, style.bold);
    const double ascent = style.size * 0.78;
    const double descent = style.size * 0.24;
    const double line = style.size + 3;
    const double middle = y + (ascent - descent) / 2;  // the baseline of words centred on y
    auto boxOf = [&](const LabelSpot& spot) {
        const double left = spot.anchor == TextAnchor::start    ? spot.x
                            : spot.anchor == TextAnchor::middle ? spot.x - width / 2
                                                                : spot.x - width;
        return PixelBox{left, spot.y - ascent, left + width, spot.y + descent};
    };
    // Right of the mark, left of it, above, below; then right and left again a line further up
    // or down each time.
    std::vector<LabelSpot> spots = {{x + gap, middle, TextAnchor::start},
                                    {x - gap, middle, TextAnchor::end},
                                    {x, y - gap - descent, TextAnchor::middle},
                                    {x, y + gap + ascent, TextAnchor::middle}};
    for (int shift = 1; shift <= 4; ++shift) {
        for (const int direction : {-1, 1}) {
            const double baseline = middle + direction * shift * line;
            spots.push_back({x + gap, baseline, TextAnchor::start});
            spots.push_back({x - gap, baseline, TextAnchor::end});
        }
    }
    for (const LabelSpot& spot : spots) {
        const PixelBox box = boxOf(spot);
        if (free(box)) {
            avoid(box);
            return spot;
        }
    }
    return std::nullopt;
}

}  // namespace sim
