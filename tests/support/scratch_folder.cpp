/*
 * Makes a uniquely named folder with mkdtemp, holding fl_file/ when asked. On destruction it
 * returns to the folder that was current before enter(), then removes the whole tree, ignoring
 * errors.
 */
#include "tests/support/scratch_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace testing_support {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& name, Contents contents, const fs::path& parent) {
    std::string pattern = (parent / (name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder " + pattern);
    }
    path_ = pattern;
    if (contents == Contents::commandFolder) fs::create_directory(commandFolder());
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (previous_) fs::current_path(*previous_, ignored);
    fs::remove_all(path_, ignored);
}

void ScratchFolder::enter() {
    // Only the first call records the folder to return to, so calling again keeps it.
    if (!previous_) previous_ = fs::current_path();
    fs::current_path(path_);
}

}  // namespace testing_support
