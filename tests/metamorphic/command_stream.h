// Plausible command streams for the metamorphic tests: what a player types in a game (mostly
// well-formed commands of every module, now and then a wrong one) with ticks in between.
// The same seed always gives the same stream.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace metamorphic {

struct StreamItem {
    std::string line;   // a chat line, or `:advance N`
    bool tick = false;  // the line is `:advance N`
};

using CommandStream = std::vector<StreamItem>;

CommandStream generateStream(std::uint32_t seed);

// The stream as scenario lines, one per line, to show with a failure.
std::string describe(const CommandStream& stream);

// How many streams each property runs: KESTRANE_METAMORPHIC_STREAMS, or `fallback`.
int streamCount(int fallback);

}  // namespace metamorphic
