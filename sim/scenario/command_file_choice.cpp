#include "sim/scenario/command_file_choice.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "sim/scenario/command_folder.h"
#include "sim/scenario/scenario_syntax.h"

namespace sim {

long CommandFileChoice::linesOfChosenFile() const {
    if (!name_) return -1;
    // Only a regular file is counted: opening a named pipe or a device to read would wait for
    // a writer that may never come.
    const std::filesystem::path path = commandFilePath(*name_);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return -1;
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    return static_cast<long>(std::count(std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>(), '\n'));
}

std::string CommandFileChoice::shownPath() const {
    std::string path = "fl_file/" + *name_ + ".txt";
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string CommandFileChoice::afterAccepted(const std::string& typed, long linesBefore) {
    // `file` takes the whole rest of the line as the name, blanks and all.
    if (typed.compare(0, kFileCommand.size(), kFileCommand) == 0) {
        name_ = typed.substr(kFileCommand.size());
        return "commands now go to " + shownPath();
    }
    const std::vector<std::string> words = splitWords(typed);
    if (words.size() >= 2 && words[0] == "reset" && words[1] == "file") {
        name_.reset();
        return "no command file chosen now";
    }
    if (words.empty() || words[0] != "save" || !name_) return "";
    const long added = linesOfChosenFile() - std::max(linesBefore, 0L);
    if (added <= 0) return "no line added to " + shownPath();
    return std::to_string(added) + (added == 1 ? " line" : " lines") + " added to " + shownPath();
}

}  // namespace sim
