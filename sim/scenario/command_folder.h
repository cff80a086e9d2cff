// The game folder's command folder, fl_file/, where the chat commands `file`, `save` and `load`
// keep command files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace sim {

// Makes fl_file/ in the current folder when it is missing, as the game folder always has one.
// Answers an empty text, or why the folder cannot be there.
std::string makeCommandFolder();

// Puts the ready command files of `readyFolder` (the *.txt files there) into fl_file/, as a
// player puts them into a new game folder. Answers an empty text, or what could not be copied.
std::string copyReadyCommandFiles(const std::filesystem::path& readyFolder);

// A name as `file` and `load` take it, "mine" or "sub\\mine", as the path fl_file/NAME.txt.
std::filesystem::path commandFilePath(std::string_view name);

}  // namespace sim
