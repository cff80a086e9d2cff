// The current folder set for a while: the check and the command-file names are read from the
// game folder's fl_file/, relative to the current folder, as the game reads them.
#pragma once

#include <filesystem>

namespace sim {

class FolderScope {
public:
    explicit FolderScope(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path(error_)) {
        std::filesystem::current_path(folder, error_);
    }
    ~FolderScope() {
        std::error_code error;
        if (!previous_.empty()) std::filesystem::current_path(previous_, error);
    }
    FolderScope(const FolderScope&) = delete;
    FolderScope& operator=(const FolderScope&) = delete;

private:
    std::error_code error_;
    std::filesystem::path previous_;
};

}  // namespace sim
