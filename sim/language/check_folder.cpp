/*
 * Keeps a private temporary folder that holds a copy of a game folder's fl_file/, and renews the
 * copy only when it may differ. prepare builds a listing of the player's fl_file/, giving each
 * entry's relative path, size and write time. It compares that listing with the one taken at the
 * last copy, and compares the copy's listing with how the copy stood right after copying. Any
 * difference, or a different game folder, removes the copy and copies again through copyEntries.
 * Filesystem errors are taken into error codes and never thrown. The destructor removes the whole
 * temporary folder.
 */
#include "sim/language/check_folder.h"

#include <random>

namespace sim {

namespace fs = std::filesystem;

namespace {

// Copies the entries of `from` into `to`: folders and files, links as links; other entries
// (named pipes, devices) are left out, as reading one could wait for ever.
void copyEntries(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    // The walk stops at the first iteration error. Each entry's own errors go to `ignored`, so one
    // failing entry does not end the walk.
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end;
         it.increment(error)) {
        const fs::path target = to / it->path().lexically_relative(from);
        std::error_code ignored;
        // The link test must come first, because is_directory follows a link: otherwise a link to
        // a folder would be made into a real folder.
        if (it->is_symlink(ignored)) {
            fs::copy_symlink(it->path(), target, ignored);
        } else if (it->is_directory(ignored)) {
            fs::create_directories(target, ignored);
        } else if (it->is_regular_file(ignored)) {
            fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ignored);
        }
    }
}

}  // namespace

CheckFolder::CheckFolder() {
    std::random_device random;
    std::error_code error;
    // The random number keeps two instances from sharing one folder name.
    root_ = fs::temp_directory_path(error) / ("kestrane-check-" + std::to_string(random()));
    fs::create_directories(root_, error);
}

CheckFolder::~CheckFolder() {
    std::error_code error;
    fs::remove_all(root_, error);
}

CheckFolder::Listing CheckFolder::listing(const fs::path& folder) {
    Listing entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        // Anything that is not a regular file lists as size 0, so a folder shows only by its name
        // and time.
        const auto size = it->is_regular_file(ignored) ? it->file_size(ignored) : 0;
        // Some standard libraries count file times in 128 bits, which to_string does not take.
        const auto changed =
            static_cast<long long>(it->last_write_time(ignored).time_since_epoch().count());
        entries.push_back(it->path().lexically_relative(folder).generic_u8string() + " " +
                          std::to_string(size) + " " + std::to_string(changed));
    }
    return entries;
}

const fs::path& CheckFolder::prepare(const fs::path& gameFolder) {
    const fs::path original = gameFolder / "fl_file";
    const fs::path copy = root_ / "fl_file";
    Listing now = listing(original);
    // Comparing the copy as well catches a check that wrote into it, for example a `save` line
    // appending to a copied file, and forces a fresh copy before the next check.
    if (gameFolder != copiedFrom_ || now != original_ || listing(copy) != copy_) {
        std::error_code error;
        fs::remove_all(copy, error);
        copyEntries(original, copy);
        copiedFrom_ = gameFolder;
        original_ = std::move(now);
        // The copy's listing is taken anew rather than taken from original_, since the copied
        // files carry their own write times.
        copy_ = listing(copy);
    }
    return root_;
}

}  // namespace sim
