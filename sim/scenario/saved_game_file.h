// A saved game: the host world and the module's save region, as `:save` keeps it in memory and
// writes it to a file of the simulator's own format (with a version of its own), so that a
// later run can `:load` it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/game/world.h"

namespace sim {

struct SavedGame {
    std::string build;  // the deliverable that saved it; empty in files written before it was kept
    World world;
    std::vector<unsigned char> region;
    bool hasRegion = false;
};

// The file of the saved game NAME under the game folder: NAME.ksave.
std::filesystem::path savedGamePath(const std::string& name);

// The file a saved game went to, the same text for every spelling of it (a, ./a, A on Windows),
// by which the games of a run are kept in memory.
std::string savedGameKey(const std::filesystem::path& path);

// Throws ScenarioError when the file cannot be written.
void writeSavedGame(const std::filesystem::path& path, const SavedGame& game);

// Throws ScenarioError naming the file when it is missing, of another version, or damaged.
// Answers nothing when `stopRequested` answered true on the way (Ctrl-C): a large file takes a
// while, and nothing of the game was changed yet.
std::optional<SavedGame> readSavedGame(const std::filesystem::path& path,
                                       const std::function<bool()>& stopRequested = {});

}  // namespace sim
