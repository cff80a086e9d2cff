#include "command/load_module.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "command/command_files.h"
#include "message/report.h"
#include "message/text_scan.h"

namespace qvn {

namespace {

constexpr std::size_t kFirstScratchSize = 61;

}  // namespace

bool Load::PendingFile::read(CommandFile& in) {
    // Sized from the file's length: the text, one byte more that shows the end was reached,
    // and the text's NUL. The block grows only should the file have become longer in the
    // meantime, and never past the largest command file.
    std::size_t room = static_cast<std::size_t>(in.openedLength()) + 2;
    block.reset(new char[room]);
    std::size_t used = 0;
    for (;;) {
        if (room - used < 2) {
            if (used > kMaxCommandFileSize) return false;
            std::unique_ptr<char[]> larger(new char[2 * room]);
            std::memcpy(larger.get(), block.get(), used);
            block = std::move(larger);
            room *= 2;
        }
        const long got = in.read(block.get() + used, room - 1 - used);
        if (got < 0) return false;
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    if (used > kMaxCommandFileSize) return false;
    block[used] = '\0';
    next = block.get() + byteOrderMarkLength(block.get(), used);
    end = block.get() + used;
    size = used;
    return true;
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
    // Files are read as they are on every platform: a CR before the LF is part of the line end,
    // as Windows writes it; any other byte (a Ctrl-Z too) is part of the line.
    if (lineEnd != line && lineEnd[-1] == '\r') *--lineEnd = '\0';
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
    // Anything recorded is left over from a run that ended early.
    if (!running) forgetPendingFiles();
    // A load line of a file whose replay has spent its budget loads nothing more.
    if (stopped) return;
    if (running && loadsRun >= kMaxReplayLoads) {
        stopReplay();
        return;
    }
    std::string path;
    try {
        path = commandFilePath(args);
    } catch (const std::bad_alloc& failure) {
        reportOutOfMemory(failure);
        return;
    }
    // A FIFO, a device, a folder, a link out of the command folder and a file too large are
    // refused here, before anything could block on them.
    CommandFile in;
    if (!in.openForReading(path.c_str())) {
        report(category::filesystem, reportText::fileNotFound);
        return;
    }
    // Known by the file itself: every spelling of a running file's name is refused.
    if (activeFiles.count(in.identity()) != 0) {
        report(category::filesystem, reportText::fileAlreadyRead);
        return;
    }
    if (running && in.openedLength() > kMaxReplayBytes - bytesHeld) {
        stopReplay();
        return;
    }
    if (!queueFile(in)) return;
    ++loadsRun;
    // A load line inside a running file: the run in progress takes the new file next.
    if (running) return;
    runPendingFiles(control);
}

void Load::stopReplay() {
    if (stopped) return;
    stopped = true;
    report(category::logic, reportText::bufferOverflow);
}

void Load::forgetPendingFiles() {
    pendingFiles.clear();
    activeFiles.clear();
    bytesHeld = 0;
    loadsRun = 0;
    linesRun = 0;
    stopped = false;
}

bool Load::queueFile(CommandFile& in) {
    bool added = false;
    bool recorded = false;
    try {
        pendingFiles.emplace_front();
        added = true;
        PendingFile& file = pendingFiles.front();
        file.identity = in.identity();
        if (!file.read(in)) {
            pendingFiles.pop_front();
            report(category::filesystem, reportText::fileNotFound);
            return false;
        }
        activeFiles.insert(file.identity);
        recorded = true;
        bytesHeld += file.size;
    } catch (const std::bad_alloc& failure) {
        if (recorded) activeFiles.erase(pendingFiles.front().identity);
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
            load.forgetPendingFiles();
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

    while (!pendingFiles.empty() && !stopped) {
        PendingFile& front = pendingFiles.front();
        if (front.hasLine()) {
            if (linesRun >= kMaxReplayLines) {
                stopReplay();
                break;
            }
            ++linesRun;
            runNextLine(front, control);
        } else {
            activeFiles.erase(front.identity);
            bytesHeld -= front.size;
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
