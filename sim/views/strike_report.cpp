/*
 * Turns each strike the world holds into one labelled line, numbered from 1 in the world's order;
 * the point helper gives every position in typed and tile form.
 */
#include "sim/views/strike_report.h"

#include "sim/text/trace.h"
#include "sim/text/typed_position.h"

namespace sim {

namespace {

// "NAME X,Y (tile X,Y)".
std::string point(const char* name, int x, int y) {
    return std::string(name) + " " + typedPositionWithTile(x, y);
}

}  // namespace

std::vector<std::string> describeStrikes(const World& world) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < world.strikes.size(); ++i) {
        const Strike& strike = world.strikes[i];
        std::string line = "strike " + num(static_cast<long long>(i + 1)) + ": kind " +
                           strikeKindName(strike.kind) + ", time " + num(strike.time) + ", ";
        // Kinds with a path give two points; the others give one, at x1,y1.
        if (strikeHasPath(strike.kind)) {
            line += point("from", strike.x1, strike.y1) + ", " + point("to", strike.x2, strike.y2);
        } else {
            line += point("at", strike.x1, strike.y1);
        }
        line += ", strength " + num(strike.strength);
        // The source is named only when it is known.
        if (!strike.source.empty()) line += ", by " + strike.source;
        lines.push_back(line);
    }
    // An empty list still gives one line, so the view never prints nothing.
    if (lines.empty()) lines.push_back("(no strikes)");
    return lines;
}

}  // namespace sim
