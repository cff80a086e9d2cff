#include "command/load_module.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>

#include "command/command_files.h"
#include "message/report.h"
#include "message/text_scan.h"

namespace qvn {

namespace {

constexpr std::size_t kFirstScratchSize = 61;
constexpr std::size_t kStreamBufferSize = 512;
// How much of a file without a length (a pipe) is read at first.
constexpr std::size_t kUnknownLengthGuess = 4096;

// How long the text of the file is likely to be, 0 when nothing can be read from it.
std::size_t textLengthGuess(std::ifstream& in) {
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    in.clear();
    // A folder has a length but nothing to read; a pipe has no length.
    if (in.peek() == std::ifstream::traits_type::eof()) return 0;
    if (length <= 0) return kUnknownLengthGuess;
    if (static_cast<std::uint64_t>(length) > std::numeric_limits<std::size_t>::max() / 4) {
        throw std::bad_alloc();
    }
    return static_cast<std::size_t>(length);
}

}  // namespace

void Load::PendingFile::read(const char* name, std::ifstream& in) {
    // Sized from the file's length: the name and its NUL, the text, one byte more that shows
    // the end was reached, and the text's NUL. The block grows only should the file have become
    // longer in the meantime.
    const std::size_t nameSize = std::strlen(name) + 1;
    std::size_t size = nameSize + textLengthGuess(in) + 2;
    block.reset(new char[size]);
    std::memcpy(block.get(), name, nameSize);
    std::size_t used = nameSize;
    while (in) {
        if (size - used < 2) {
            std::unique_ptr<char[]> larger(new char[2 * size]);
            std::memcpy(larger.get(), block.get(), used);
            block = std::move(larger);
            size *= 2;
        }
        in.read(block.get() + used, static_cast<std::streamsize>(size - 1 - used));
        used += static_cast<std::size_t>(in.gcount());
    }
    block[used] = '\0';
    next = block.get() + nameSize;
    end = block.get() + used;
}

std::string_view Load::PendingFile::takeLine() {
    char* line = next;
    char* lineEnd = static_cast<char*>(std::memchr(line, '\n', end - line));
    if (lineEnd == nullptr) {
        // A last line without a line end: the NUL after the text ends it.
        next = end;
        return {line, static_cast<std::size_t>(end - line)};
    }
    next = lineEnd + 1;
    *lineEnd = '\0';
#if !defined(_WIN32)
    // Natively the runtime does not turn CR LF into LF: the CR goes here, as the Windows
    // runtime's text mode drops it.
    if (lineEnd != line && lineEnd[-1] == '\r') *--lineEnd = '\0';
#endif
    return {line, static_cast<std::size_t>(lineEnd - line)};
}

void Load::interact(int op, int) {
    reportNotSupported(op);
}

int Load::request(int op) {
    return refuseRequest(op);
}

void Load::execute(const char* args, ::BasicSControl& control) {
    if (!hasArguments(args)) return;
    if (!isCommandFileName(args)) {
        report(category::filesystem, reportText::invalidFileName);
        return;
    }
    std::string path;
    try {
        path = commandFilePath(args);
    } catch (const std::bad_alloc& failure) {
        reportOutOfMemory(failure);
        return;
    }
    if (isPending(args)) {
        report(category::filesystem, reportText::fileAlreadyRead);
        return;
    }
    if (!queueFile(args, path)) return;
    // A load line inside a running file: the run in progress takes the new file next.
    if (running) return;
    runPendingFiles(control);
}

bool Load::isPending(const char* name) const {
    for (const PendingFile& file : pendingFiles) {
        if (std::strcmp(file.name(), name) == 0) return true;
    }
    return false;
}

bool Load::queueFile(const char* name, const std::string& path) {
    // The stream reads through a buffer of the command's own, none from the heap.
    char streamBuffer[kStreamBufferSize];
    std::ifstream in;
    in.rdbuf()->pubsetbuf(streamBuffer, sizeof(streamBuffer));
    in.open(path);
    if (!in.is_open()) {
        report(category::filesystem, reportText::fileNotFound);
        return false;
    }
    bool added = false;
    try {
        pendingFiles.emplace_front();
        added = true;
        pendingFiles.front().read(name, in);
    } catch (const std::bad_alloc& failure) {
        if (added) pendingFiles.pop_front();
        reportOutOfMemory(failure);
        return false;
    }
    return true;
}

void Load::runPendingFiles(::BasicSControl& control) {
    running = true;
    // However the run ends, the control keeps its lines in the save region again, and nothing
    // of the run stays behind.
    struct RunEnd {
        Load& load;
        ::BasicSControl& control;
        ~RunEnd() {
            load.pendingFiles.clear();
            std::vector<char>().swap(load.scratch);
            load.scratchBegin = load.scratchEnd = nullptr;
            control.lineAreaBeginRef = &control.lineAreaBegin;
            control.lineAreaEndRef = &control.lineAreaEnd;
            load.running = false;
        }
    } runEnd{*this, control};

    try {
        scratch.assign(kFirstScratchSize, '\0');
    } catch (const std::bad_alloc& failure) {
        reportOutOfMemory(failure);
        return;
    }
    scratchBegin = scratch.data();
    scratchEnd = scratchBegin + scratch.size();
    control.lineAreaBeginRef = &scratchBegin;
    control.lineAreaEndRef = &scratchEnd;

    while (!pendingFiles.empty()) {
        PendingFile& front = pendingFiles.front();
        if (front.hasLine()) {
            runNextLine(front, control);
        } else {
            pendingFiles.pop_front();
        }
    }
}

void Load::runNextLine(PendingFile& file, ::BasicSControl& control) {
    // The line stays in the file's block while it runs: a nested load only adds a file.
    const std::string_view line = file.takeLine();
    try {
        if (scratch.size() < line.size() + 1) {
            scratch.resize(line.size() + 1);
            scratchBegin = scratch.data();
            scratchEnd = scratchBegin + scratch.size();
        }
    } catch (const std::bad_alloc& failure) {
        file.next = file.end;
        reportOutOfMemory(failure);
        return;
    }
    control.handleMessage(line.data(), -1);
}

}  // namespace qvn
