/*
 * Keeps the command folder fl_file/ relative to the current folder: it creates the folder when
 * missing, copies ready .txt files into it without overwriting, and builds a command file's path
 * through scenarioPath.
 */
#include "sim/scenario/command_folder.h"

#include "sim/scenario/scenario_files.h"

namespace sim {

namespace {

constexpr const char* kFolder = "fl_file";

}  // namespace

std::string makeCommandFolder() {
    std::error_code error;
    // create_directory reports no error when the folder already exists, so a repeated call answers
    // an empty text.
    std::filesystem::create_directory(kFolder, error);
    return error ? error.message() : "";
}

std::string copyReadyCommandFiles(const std::filesystem::path& readyFolder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(readyFolder, error)) return "";  // a program without ready files
    // The loop stops at the first listing error or failed copy; skip_existing leaves a file
    // already in fl_file/ untouched and counts as success.
    for (fs::directory_iterator it(readyFolder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() != ".txt") continue;
        fs::copy_file(it->path(), fs::path(kFolder) / it->path().filename(),
                      fs::copy_options::skip_existing, error);
        if (error) return it->path().filename().string() + ": " + error.message();
    }
    // An error that reaches this line came from opening or advancing the folder listing, not from
    // a copy.
    return error ? readyFolder.string() + ": " + error.message() : "";
}

std::filesystem::path commandFilePath(std::string_view name) {
    return scenarioPath(std::string(kFolder) + "/" + std::string(name) + ".txt");
}

}  // namespace sim
