#include "command/command_files.h"

#include <algorithm>
#include <cstring>

namespace qvn {

namespace {

constexpr char kFolder[] = "fl_file\\";
constexpr char kExtension[] = ".txt";

}  // namespace

std::string commandFilePath(const char* name) {
    // Sized once: building the path makes one allocation at most.
    std::string path;
    path.reserve(sizeof(kFolder) - 1 + std::strlen(name) + sizeof(kExtension) - 1);
    path.append(kFolder).append(name).append(kExtension);
#if !defined(_WIN32)
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    return path;
}

}  // namespace qvn
