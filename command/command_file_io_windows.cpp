// Command files on Windows: CreateFileA with both kinds of sharing, binary ReadFile and
// WriteFile (the text mode of the C runtime would end a file at a Ctrl-Z byte), the file's
// identity from GetFileInformationByHandle, and its final path compared with the command
// folder's, so that a link out of the folder is refused.
#if !defined(_WIN32_WINNT) || _WIN32_WINNT < 0x0600
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#endif
#include <windows.h>

#include <cstring>

#include "command/command_file_io.h"

namespace qvn {

namespace {

constexpr char kCommandFolder[] = "fl_file";
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kPathRoom = 1024;

HANDLE asHandle(void* handle) {
    return static_cast<HANDLE>(handle);
}

bool isOpenHandle(void* handle) {
    return handle != nullptr && asHandle(handle) != INVALID_HANDLE_VALUE;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The final path of an open file or folder, links resolved; false when it is too long.
bool finalPath(HANDLE handle, char (&path)[kPathRoom]) {
    const DWORD length = GetFinalPathNameByHandleA(handle, path, kPathRoom, FILE_NAME_NORMALIZED);
    return length > 0 && length < kPathRoom;
}

bool folderPath(const char* folder, char (&path)[kPathRoom]) {
    HANDLE handle = CreateFileA(folder, 0, kShareAll | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool found = finalPath(handle, path);
    CloseHandle(handle);
    return found;
}

// Whether `inner` is `outer` itself (when `same` is allowed) or lies below it, letter case aside.
bool isBelow(const char* inner, const char* outer, bool same) {
    const std::size_t length = std::strlen(outer);
    for (std::size_t i = 0; i < length; ++i) {
        if (lower(inner[i]) != lower(outer[i])) return false;
    }
    if (inner[length] == '\0') return same;
    return inner[length] == '\\' && inner[length + 1] != '\0';
}

// Whether the folder that holds `path` lies inside the command folder (or is it).
bool folderInside(const char* path, const char* root) {
    const char* slash = nullptr;
    for (const char* c = path; *c != '\0'; ++c) {
        if (*c == '\\' || *c == '/') slash = c;
    }
    if (slash == nullptr) return false;
    char folder[kPathRoom];
    const std::size_t length = static_cast<std::size_t>(slash - path);
    if (length >= sizeof(folder)) return false;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
    char real[kPathRoom];
    return folderPath(folder, real) && isBelow(real, root, true);
}

}  // namespace

CommandFile::~CommandFile() {
    close();
}

bool CommandFile::isOpen() const {
    return isOpenHandle(handle);
}

bool CommandFile::open(const char* path, bool append) {
    close();
    char root[kPathRoom];
    if (!folderPath(kCommandFolder, root)) return false;
    // A folder or a device is refused before it is opened: opening one to write may wait.
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return false;
    }
    const DWORD access = append ? (GENERIC_READ | GENERIC_WRITE) : GENERIC_READ;
    HANDLE file = CreateFileA(path, access, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (!append || (error != ERROR_FILE_NOT_FOUND)) return false;
        // A new file only in a folder inside the command folder; CREATE_NEW follows no link
        // that leads nowhere.
        if (!folderInside(path, root)) return false;
        file = CreateFileA(path, access, kShareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
    }
    BY_HANDLE_FILE_INFORMATION information;
    char real[kPathRoom];
    const bool regular = GetFileType(file) == FILE_TYPE_DISK &&
                         GetFileInformationByHandle(file, &information) != 0 &&
                         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    const std::uint64_t length =
        regular ? (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) |
                      information.nFileSizeLow
                : 0;
    if (!regular || !finalPath(file, real) || !isBelow(real, root, false) ||
        length > kMaxCommandFileSize || (append && length == kMaxCommandFileSize)) {
        CloseHandle(file);
        return false;
    }
    if (append) {
        LARGE_INTEGER end;
        end.QuadPart = 0;
        if (SetFilePointerEx(file, end, nullptr, FILE_END) == 0) {
            CloseHandle(file);
            return false;
        }
    }
    handle = file;
    fileIdentity.volume = information.dwVolumeSerialNumber;
    fileIdentity.index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                         information.nFileIndexLow;
    lengthAtOpen = length;
    return true;
}

long CommandFile::read(char* data, std::size_t size) {
    DWORD got = 0;
    if (ReadFile(asHandle(handle), data, static_cast<DWORD>(size), &got, nullptr) == 0) {
        return -1;
    }
    return static_cast<long>(got);
}

bool CommandFile::write(const char* data, std::size_t size) {
    while (size > 0) {
        DWORD written = 0;
        if (WriteFile(asHandle(handle), data, static_cast<DWORD>(size), &written, nullptr) == 0 ||
            written == 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool CommandFile::cutBack() {
    if (!isOpen()) return false;
    LARGE_INTEGER length;
    length.QuadPart = static_cast<LONGLONG>(lengthAtOpen);
    return SetFilePointerEx(asHandle(handle), length, nullptr, FILE_BEGIN) != 0 &&
           SetEndOfFile(asHandle(handle)) != 0;
}

bool CommandFile::close() {
    if (!isOpen()) return true;
    HANDLE file = asHandle(handle);
    handle = nullptr;
    return CloseHandle(file) != 0;
}

}  // namespace qvn
