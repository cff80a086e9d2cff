// Chat lines typed into a started game, with the directives of a player's session and ticks
// between them.
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::InputGame game;
    fuzzing::play(fuzzing::splitLines({reinterpret_cast<const char*>(data), size}));
    return 0;
}
