// A whole game kept in memory, to go back to later without a trace and without any file: what
// `:save` keeps (the world with its generators, the region, the build) and what else the game
// needs to go on exactly as it would have (the `:rand` queue, planned failures, the delay mode,
// the defence, the message log and the timeline's notes, the saved games `:load` finds in
// memory, the command file `file` chose).
#pragma once

#include <map>
#include <string>

#include "sim/game/host_session.h"
#include "sim/scenario/command_file_choice.h"
#include "sim/scenario/saved_game_file.h"

namespace sim {

struct GameSnapshot {
    SavedGame game;
    HostSession host;  // everything of the host session but its world (in `game`) and its trace
    bool moduleLoaded = false;
    bool moduleTicked = false;  // the first AIProc after a load had run
    std::map<std::string, SavedGame> saves;
    bool gameStarted = false;
    int freshStarts = 0;
    int logClears = 0;
    CommandFileChoice commandFiles;
};

}  // namespace sim
