// The game folder a check as the player types runs in: a copy of the player's fl_file/, so that
// `save` and `file` lines of a file being written never touch the player's command files (a
// `save` line checked at every keystroke would append to its file every time). The copy is made
// again when the player's folder changed or a check wrote into the copy.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sim {

class CheckFolder {
public:
    CheckFolder();
    ~CheckFolder();
    CheckFolder(const CheckFolder&) = delete;
    CheckFolder& operator=(const CheckFolder&) = delete;

    // The folder to check in, holding a copy of `gameFolder`'s fl_file/ as it stands now.
    const std::filesystem::path& prepare(const std::filesystem::path& gameFolder);

private:
    // Each entry under a folder with its size and time of change, to notice any change.
    using Listing = std::vector<std::string>;
    static Listing listing(const std::filesystem::path& folder);

    std::filesystem::path root_;
    std::filesystem::path copiedFrom_;
    Listing original_;  // the player's folder when it was copied
    Listing copy_;      // the copy after the last check
};

}  // namespace sim
