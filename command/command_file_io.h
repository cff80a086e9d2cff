// The one way the module opens, reads and writes command files, natively and in the DLLs alike:
// binary reads and writes through the platform's own file calls, every call checked.
//
// Only a regular file inside the command folder is a command file. A FIFO, a device, a folder,
// a link that leads outside `fl_file` (or nowhere), and a file above kMaxCommandFileSize are
// refused when they are opened, before anything can block on them. A file is known by its
// identity (device and inode natively; volume serial number and file index on Windows), so
// that every spelling of its name (`x`, `\x`, `\\x`, on Windows `X`) names the same file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qvn {

// The largest command file that load reads or save extends: 16 MB.
inline constexpr std::uint64_t kMaxCommandFileSize = 16u * 1024u * 1024u;

struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;

    friend bool operator<(const FileIdentity& a, const FileIdentity& b) {
        return a.volume != b.volume ? a.volume < b.volume : a.index < b.index;
    }
    friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
        return a.volume == b.volume && a.index == b.index;
    }
};

// An open command file. Allocates nothing: paths are resolved in fixed buffers.
class CommandFile {
public:
    CommandFile() = default;
    CommandFile(const CommandFile&) = delete;
    CommandFile& operator=(const CommandFile&) = delete;
    ~CommandFile();

    // Opens an existing command file for reading. False (nothing open) for anything that is no
    // regular file inside the command folder, or larger than kMaxCommandFileSize.
    bool openForReading(const char* path) { return open(path, false); }
    // Opens a command file for appending, creating it when it is missing. False (nothing open)
    // for anything that is no regular file inside the command folder, or for a file that has
    // already reached kMaxCommandFileSize.
    bool openForAppending(const char* path) { return open(path, true); }

    bool isOpen() const;
    const FileIdentity& identity() const { return fileIdentity; }
    // The file's length when it was opened.
    std::uint64_t openedLength() const { return lengthAtOpen; }

    // Reads up to `size` bytes; the number read, 0 at the end, -1 after a failure.
    long read(char* data, std::size_t size);
    // Appends all `size` bytes; false when any of them could not be written.
    bool write(const char* data, std::size_t size);
    // Cuts the file back to the length it had when it was opened (natively also after a close).
    bool cutBack();
    // Closes the file; false when the system reports that the close failed.
    bool close();

private:
    bool open(const char* path, bool append);

#if defined(_WIN32)
    void* handle = nullptr;  // INVALID_HANDLE_VALUE or null while closed
#else
    int descriptor = -1;
    char resolvedPath[4096] = {};
#endif
    FileIdentity fileIdentity;
    std::uint64_t lengthAtOpen = 0;
};

}  // namespace qvn
