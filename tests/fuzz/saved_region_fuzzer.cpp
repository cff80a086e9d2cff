// A saved game whose region passes the version check but is otherwise the input's first 1596
// bytes, written into the module as the host writes a loaded game back (the library stays
// loaded, see InputGame); the rest of the input is lines of play.
#include <algorithm>
#include <cstring>

#include "mission/core/save_region.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

// The marker, the version text and its NUL, as the new game's InitProc wrote them.
constexpr std::size_t kVersionBytes = saved::kStoredVersion.end();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::InputGame game;
    unsigned char* region = game.session().region().bytes;
    const std::size_t taken = std::min<std::size_t>(size, kSaveRegionSize);
    std::memset(region + kVersionBytes, 0, kSaveRegionSize - kVersionBytes);
    if (taken > kVersionBytes) {
        std::memcpy(region + kVersionBytes, data + kVersionBytes, taken - kVersionBytes);
    }
    fuzzing::play(fuzzing::splitLines({reinterpret_cast<const char*>(data) + taken, size - taken}));
    return 0;
}
