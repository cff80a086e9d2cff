/*
 * Implements the GetRand draw, which takes values queued by the scenario first, and the choice of
 * a random trigger delay.
 */
#include "sim/game/random.h"

#include <algorithm>

namespace sim {

int RandSource::draw(int range, HostGenerator& generator) {
    std::uint32_t value;
    if (!queue_.empty()) {
        value = queue_.front();
        queue_.pop_front();
    } else {
        value = static_cast<std::uint32_t>(generator.next());
    }
    // The value is consumed before the range check, so a range of 0 still uses one up. Value 20
    // with range 6 gives 2.
    if (range <= 0) return 0;
    return static_cast<int>(value % static_cast<std::uint32_t>(range));
}

int chooseDelay(int minDelay, int maxDelay, DelayMode mode, HostGenerator& generator) {
    switch (mode) {
    case DelayMode::min: return minDelay;
    case DelayMode::max: return maxDelay;
    case DelayMode::random: break;
    }
    // Bounds work in either order: 20 and 10 give 10 to 20, through bits % 11.
    const std::int64_t low = std::min(minDelay, maxDelay);
    const std::int64_t high = std::max(minDelay, maxDelay);
    // Two draws give 30 bits, enough for any delay a mission asks for.
    const std::int64_t bits = (static_cast<std::int64_t>(generator.next()) << 15) | generator.next();
    return static_cast<int>(low + bits % (high - low + 1));
}

}  // namespace sim
