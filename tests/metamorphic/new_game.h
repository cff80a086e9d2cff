// A new game for a property: the module loaded afresh, InitProc called, no command files (the
// command folder emptied first), and the trace so far dropped.
#pragma once

#include <filesystem>

#include "tests/support/game_session.h"

namespace metamorphic {

inline void newGame(testing_support::GameSession& game) {
    std::filesystem::remove_all("fl_file");
    std::filesystem::create_directory("fl_file");
    game.restart();
    game.run(":init");
    game.takeTrace();
}

}  // namespace metamorphic
