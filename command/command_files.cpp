#include "command/command_files.h"

#include <algorithm>
#include <cstring>

namespace qvn {

namespace {

constexpr const char* kDevices[] = {"CON", "PRN", "AUX", "NUL"};
constexpr const char* kNumberedDevices[] = {"COM", "LPT"};
constexpr std::size_t kDeviceLength = 3;
constexpr char kFolder[] = "fl_file\\";
constexpr char kExtension[] = ".txt";

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameLetters(const char* text, const char* device) {
    for (std::size_t i = 0; i < kDeviceLength; ++i) {
        if (upper(text[i]) != device[i]) return false;
    }
    return true;
}

// Windows also counts the superscript digits 1, 2 and 3 of its ANSI code page.
bool isDeviceNumber(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= '0' && byte <= '9') || byte == 0xB9 || byte == 0xB2 || byte == 0xB3;
}

// Windows compares the last component up to its extension or a colon, less trailing blanks,
// with the device names; a file in a folder of its own is no exception.
bool namesDevice(const char* name) {
    const char* start = name;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c == '\\' || *c == '/') start = c + 1;
    }
    std::size_t length = std::strcspn(start, ".:");
    while (length > 0 && start[length - 1] == ' ') --length;
    if (length == kDeviceLength) {
        return std::any_of(std::begin(kDevices), std::end(kDevices),
                           [start](const char* device) { return sameLetters(start, device); });
    }
    return length == kDeviceLength + 1 && isDeviceNumber(start[kDeviceLength]) &&
           std::any_of(std::begin(kNumberedDevices), std::end(kNumberedDevices),
                       [start](const char* device) { return sameLetters(start, device); });
}

}  // namespace

bool isCommandFileName(const char* name) {
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c == '.' || static_cast<unsigned char>(*c) < 0x20) return false;
    }
    return !namesDevice(name);
}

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

std::size_t byteOrderMarkLength(const char* text, std::size_t size) {
    constexpr char kMark[] = "\xEF\xBB\xBF";
    constexpr std::size_t kLength = sizeof(kMark) - 1;
    return size >= kLength && std::memcmp(text, kMark, kLength) == 0 ? kLength : 0;
}

}  // namespace qvn
