// Command files replayed with `load`: the input is up to three files, a, b and c, apart at NUL
// bytes; player 0 loads a, which may load the others (or itself), then the game goes on.
#include <string_view>

#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::InputGame game;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"a", "b", "c"}) {
        const std::size_t end = input.find('\0');
        fuzzing::writeCommandFile(name, input.substr(0, end));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    fuzzing::play({"load a"});
    return 0;
}
