// Command files natively: open(2) on the resolved path, never following a link at the last step,
// never blocking (O_NONBLOCK until the file is known to be a regular one).
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "command/command_file_io.h"

namespace qvn {

namespace {

constexpr char kCommandFolder[] = "fl_file";

// Whether `real` (a resolved path) lies below the resolved command folder `root`.
bool isInside(const char* real, const char* root) {
    const std::size_t length = std::strlen(root);
    return std::strncmp(real, root, length) == 0 && real[length] == '/' && real[length + 1] != '\0';
}

// The resolved path of `path` in `real`, when it leads to a file inside the command folder
// (existing: `exists` true) or to a name that is free in a folder inside it (exists false).
bool resolveInside(const char* path, char (&real)[PATH_MAX], bool& exists) {
    char root[PATH_MAX];
    if (::realpath(kCommandFolder, root) == nullptr) return false;
    if (::realpath(path, real) != nullptr) {
        exists = true;
        return isInside(real, root);
    }
    if (errno != ENOENT) return false;
    // Nothing there, or a link that leads nowhere: only the first may be created.
    struct stat link;
    if (::lstat(path, &link) == 0) return false;
    exists = false;
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr || slash[1] == '\0') return false;
    char folder[PATH_MAX];
    const std::size_t folderLength = static_cast<std::size_t>(slash - path);
    if (folderLength >= sizeof(folder)) return false;
    std::memcpy(folder, path, folderLength);
    folder[folderLength] = '\0';
    if (::realpath(folder, real) == nullptr) return false;
    if (std::strcmp(real, root) != 0 && !isInside(real, root)) return false;
    const std::size_t used = std::strlen(real);
    const std::size_t nameLength = std::strlen(slash);
    if (used + nameLength >= sizeof(real)) return false;
    std::memcpy(real + used, slash, nameLength + 1);
    return true;
}

}  // namespace

CommandFile::~CommandFile() {
    close();
}

bool CommandFile::isOpen() const {
    return descriptor >= 0;
}

bool CommandFile::open(const char* path, bool append) {
    close();
    char real[PATH_MAX];
    bool exists = false;
    if (!resolveInside(path, real, exists)) return false;
    if (!exists && !append) return false;
    int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    flags |= append ? (O_WRONLY | O_APPEND) : O_RDONLY;
    if (!exists) flags |= O_CREAT | O_EXCL;
    int fd = ::open(real, flags, 0666);
    if (fd < 0) return false;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) > kMaxCommandFileSize ||
        (append && static_cast<std::uint64_t>(status.st_size) == kMaxCommandFileSize)) {
        ::close(fd);
        return false;
    }
    // A regular file never blocks; reads and writes go on as usual.
    const int status_flags = ::fcntl(fd, F_GETFL);
    if (status_flags != -1) ::fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK);
    descriptor = fd;
    std::memcpy(resolvedPath, real, std::strlen(real) + 1);
    fileIdentity.volume = static_cast<std::uint64_t>(status.st_dev);
    fileIdentity.index = static_cast<std::uint64_t>(status.st_ino);
    lengthAtOpen = static_cast<std::uint64_t>(status.st_size);
    return true;
}

long CommandFile::read(char* data, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(descriptor, data, size);
        if (got >= 0) return static_cast<long>(got);
        if (errno != EINTR) return -1;
    }
}

bool CommandFile::write(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool CommandFile::cutBack() {
    // After a failed close the file is cut back by its resolved path.
    if (!isOpen()) return ::truncate(resolvedPath, static_cast<off_t>(lengthAtOpen)) == 0;
    return ::ftruncate(descriptor, static_cast<off_t>(lengthAtOpen)) == 0;
}

bool CommandFile::close() {
    if (!isOpen()) return true;
    const int fd = descriptor;
    descriptor = -1;
    return ::close(fd) == 0;
}

}  // namespace qvn
