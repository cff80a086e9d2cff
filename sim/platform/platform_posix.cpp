/*
 * Provides the POSIX side of the platform functions. Names and messages are fixed strings, and the
 * forms that only the Windows host has answer false or a refusal. Replacing and syncing a file go
 * straight to rename, open and fsync, with errno turned into text.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sim/platform/platform.h"

namespace sim {

const char* programName() {
    return "kestrane-sim";
}

std::vector<std::string> programArguments(int argc, char** argv) {
    // Skips argv[0] when there is one; with argc 0 the range is empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

bool standardInputIsTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

// A terminal outlives the program that runs in it.
bool consoleIsTheProgramsOwn() {
    return false;
}

void waitForEnter() {}

const char* whereTheBuildsAre() {
    return "tools/build.sh builds them beside kestrane-sim";
}

const char* endOfInputKey() {
    return "Ctrl-D";
}

bool describePlatform(const std::string&, std::vector<std::string>&) {
    return false;
}

std::string placeChatCallSite(const std::string&) {
    return "only kestrane.exe has a chat call site";
}

std::string replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // rename puts `from` over an existing `to` in one step and replaces a link itself, not what it
    // points to.
    return std::rename(from.c_str(), to.c_str()) == 0 ? "" : std::strerror(errno);
}

std::filesystem::path pathFromText(const std::string& text) {
    return std::filesystem::path(text);
}

bool fileNamesIgnoreCase() {
    return false;
}

std::string syncToDisk(const std::filesystem::path& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::strerror(errno);
    const bool synced = fsync(file) == 0;
    // errno is saved before close, which may overwrite it.
    const int failure = errno;
    close(file);
    return synced ? "" : std::strerror(failure);
}

// No program holds a file here, so the caller never retries and gives up at the first failure.
bool waitedForAHeldFile(int) {
    return false;
}

}  // namespace sim
