#include "command/file_module.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "command/command_files.h"
#include "message/report.h"
#include "message/text_scan.h"

namespace qvn {

namespace {

constexpr std::size_t kMaxFileName = 64;

// Outside a save the command output stream writes nowhere: no buffer, bad state.
void detachCommandOutput() {
    commandOutput().rdbuf(nullptr);
}

}  // namespace

void CommandFileBuffer::attach(CommandFile& target, char* buffer, std::size_t size) {
    file = &target;
    failed = false;
    written = 0;
    setp(buffer, buffer + size);
}

void CommandFileBuffer::detach() {
    file = nullptr;
    setp(nullptr, nullptr);
}

bool CommandFileBuffer::writeText(const char* text, std::size_t size) {
    // A save never takes a file past the largest size that load reads.
    std::uint64_t bytes = size;
#if defined(_WIN32)
    bytes += static_cast<std::uint64_t>(std::count(text, text + size, '\n'));
#endif
    if (bytes > kMaxCommandFileSize - file->openedLength() - written) return false;
    written += bytes;
#if defined(_WIN32)
    // Each line feed is written as CR LF.
    while (size > 0) {
        const char* lineEnd = static_cast<const char*>(std::memchr(text, '\n', size));
        const std::size_t length = lineEnd == nullptr ? size : static_cast<std::size_t>(lineEnd - text);
        if (length > 0 && !file->write(text, length)) return false;
        if (lineEnd == nullptr) return true;
        if (!file->write("\r\n", 2)) return false;
        text += length + 1;
        size -= length + 1;
    }
    return true;
#else
    return file->write(text, size);
#endif
}

bool CommandFileBuffer::writeOut() {
    if (file == nullptr) return false;
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    if (!failed && size > 0 && !writeText(pbase(), size)) failed = true;
    setp(pbase(), epptr());
    return !failed;
}

CommandFileBuffer::int_type CommandFileBuffer::overflow(int_type c) {
    if (!writeOut()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int CommandFileBuffer::sync() {
    return writeOut() ? 0 : -1;
}

File::File() {
    detachCommandOutput();
}

File::~File() {
    outputBuffer.detach();
    outputFile.close();
}

void File::interact(int op, int) {
    if (op == inopReset) {
        outputPath.clear();
    } else {
        reportNotSupported(op);
    }
}

int File::request(int op) {
    switch (op) {
        case inopOpenOut:
            return openOutput();
        case inopCloseOut:
            return closeOutput();
        default:
            reportNotSupported(op);
            return inopError;
    }
}

int File::openOutput() {
    outputBuffer.detach();
    outputFile.close();
    // Only a regular file inside the command folder, below the largest size a load reads.
    if (outputPath.empty() || !outputFile.openForAppending(outputPath.c_str())) return inopError;
    outputBuffer.attach(outputFile, writeBuffer, sizeof(writeBuffer));
    commandOutput().rdbuf(&outputBuffer);
    commandOutput().clear();
    return inopOk;
}

int File::closeOutput() {
    // Every write of the save is checked, the last one here and the close after it. A save
    // that did not reach the file whole is taken back out of it: no torn line stays.
    bool written = commandOutput().good();
    detachCommandOutput();
    if (outputFile.isOpen()) {
        written = outputBuffer.writeOut() && written;
        outputBuffer.detach();
        if (!written) outputFile.cutBack();
        if (!outputFile.close() && written) {
            written = false;
            outputFile.cutBack();
        }
    }
    if (written) return inopOk;
    report(category::filesystem, reportText::unknownError);
    return inopErrorHandled;
}

void File::execute(const char* args, ::BasicSControl&) {
    if (!hasArguments(args)) return;
    if (!isCommandFileName(args) || std::strlen(args) > kMaxFileName) {
        report(category::filesystem, reportText::invalidFileName);
        return;
    }
    try {
        outputPath = commandFilePath(args);
    } catch (const std::bad_alloc& failure) {
        reportOutOfMemory(failure);
        outputPath.clear();
    }
}

}  // namespace qvn
