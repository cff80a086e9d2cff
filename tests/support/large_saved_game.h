// A saved game of many units that takes the simulator seconds to read: the file that shows
// Ctrl-C stopping a :load on each console.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

inline void writeLargeSavedGame(const std::filesystem::path& path, int units) {
    std::ofstream big(path, std::ios::binary);
    big << "kestrane-sim saved game, version 1\ntime 0\ngenerators 1 1\nplayers 2\n";
    for (int i = 0; i < 8; ++i) big << "player " << i << " " << (i == 0) << " 0 - 0 0 0 0 0 0\n";
    big << "handles " << std::string(units, 'u') << "\n";
    for (int i = 1; i <= units; ++i) big << "unit " << i << " 1 10 10 0 0 0 0 0 0\n";
    big << "region none\nend\n";
}

}  // namespace testing_support
