#include "sim/scenario/command_folder.h"

#include "sim/scenario/scenario_files.h"

namespace sim {

namespace {

constexpr const char* kFolder = "fl_file";

}  // namespace

std::string makeCommandFolder() {
    std::error_code error;
    std::filesystem::create_directory(kFolder, error);
    return error ? error.message() : "";
}

std::filesystem::path commandFilePath(std::string_view name) {
    return scenarioPath(std::string(kFolder) + "/" + std::string(name) + ".txt");
}

}  // namespace sim
