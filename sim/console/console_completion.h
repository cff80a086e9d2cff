// What Tab offers at the console: chat command names, directives, `:show` targets, module
// names that act after reset/save/start/stop, and command-file names after load, file and :show file,
// all taken from the table of command forms and from the command folder.
#pragma once

#include <string>
#include <vector>

namespace sim {

// The completions of `word`, the word being typed, after `before`, the text in front of it.
std::vector<std::string> consoleCompletions(const std::string& before, const std::string& word);

// True when a completion of this place is a command-file name: no blank may follow it, since
// the chat commands take the whole rest of the line as the name.
bool completesFileName(const std::string& before);

// True when Tab, having completed `word` to `match`, adds a blank after it: where the line
// cannot end there (`gr` gives `grp `), or where the word was whole already (a second Tab on
// `:help` goes on to its names). A line that may end gets none: a trailing blank changes what
// the game does (`reset grp ` empties every definition). Never after a command-file name.
bool blankAfterCompletion(const std::string& before, const std::string& word,
                          const std::string& match);

// The command files under fl_file/ of the current folder as the chat commands name them: no
// folder, no ".txt", a backslash before a sub-folder's files.
std::vector<std::string> commandFileNames();

}  // namespace sim
