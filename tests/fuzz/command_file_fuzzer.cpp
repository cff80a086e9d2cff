// Command files replayed with `load`: the input is up to three files, a, b and c, and a layout
// of further folder entries (links, FIFOs, folders: see makeFolderEntries), apart at NUL bytes;
// player 0 loads a, which may load the others (or itself, under any spelling), then the game
// goes on.
#include <string_view>

#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::InputGame game;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    bool layout = false;
    for (const char* name : {"a", "b", "c"}) {
        const std::size_t end = input.find('\0');
        fuzzing::writeCommandFile(name, input.substr(0, end));
        layout = end != std::string_view::npos;
        if (!layout) break;
        input.remove_prefix(end + 1);
    }
    if (layout) fuzzing::makeFolderEntries(input.substr(0, input.find('\0')));
    fuzzing::play({"load a"});
    return 0;
}
