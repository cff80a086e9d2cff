// A game folder of a test's own: a new folder under the system's temporary folder (or another
// place), holding the command folder fl_file/ unless asked to stay empty, and removed with all it
// holds when the object goes. Every test that plays in a folder or writes files makes it so.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace testing_support {

class ScratchFolder {
public:
    enum class Contents {
        commandFolder,  // fl_file/, as a game folder that has command files
        nothing,        // for a test that sees what a run makes of an empty folder
    };

    // `name` begins the folder's name, which a unique ending completes.
    explicit ScratchFolder(const std::string& name, Contents contents = Contents::commandFolder,
                           const std::filesystem::path& parent =
                               std::filesystem::temp_directory_path());
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path commandFolder() const { return path_ / "fl_file"; }

    // Makes the folder the current one until it goes; the one current before is then again.
    void enter();

private:
    std::filesystem::path path_;
    std::optional<std::filesystem::path> previous_;
};

}  // namespace testing_support
