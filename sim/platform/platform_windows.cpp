#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "sim/platform/platform.h"
#include "sim/platform/wide_text_windows.h"

namespace sim {

namespace {

void (*abortAction)() = nullptr;

extern "C" void onAbortSignal(int) {
    if (abortAction != nullptr) abortAction();
}

// Traces and scripts are exact bytes: the runtime must neither add a CR before each LF written
// to the standard streams nor take one away from a script read from standard input. A console
// keeps its text mode, in which Ctrl-Z ends the input.
const bool standardStreamsBinary = [] {
    if (!_isatty(_fileno(stdin))) _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    return true;
}();

// The simulator writes UTF-8; a console shows it so while the program runs, and is given back
// its own code page at the end.
const UINT consoleOutputPage = [] {
    const UINT page = GetConsoleOutputCP();
    if (page != 0 && _isatty(_fileno(stdout)) && SetConsoleOutputCP(CP_UTF8)) {
        std::atexit([] { SetConsoleOutputCP(consoleOutputPage); });
    }
    return page;
}();

}  // namespace

const char* programName() {
    return "kestrane.exe";
}

std::vector<std::string> programArguments(int, char**) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> texts;
    for (int i = 1; i < count; ++i) texts.push_back(utf8FromWide(arguments[i]));
    LocalFree(arguments);
    return texts;
}

std::string programDirectory() {
    const std::string self = utf8FromWide(modulePath(nullptr).c_str());
    const std::size_t slash = self.find_last_of("\\/");
    return slash == std::string::npos || self.empty() ? std::string(".") : self.substr(0, slash);
}

bool standardInputIsTerminal() {
    return _isatty(_fileno(stdin)) != 0;
}

// A console that Explorer made for the program lists the program alone; a Command Prompt's
// lists cmd.exe too.
bool consoleIsTheProgramsOwn() {
    DWORD processes[2];
    return standardInputIsTerminal() && GetConsoleProcessList(processes, 2) == 1;
}

void waitForEnter() {
    std::fputs("\nPress Enter to close this window.", stdout);
    std::fflush(stdout);
    int c = 0;
    while ((c = std::getchar()) != EOF && c != '\n') {
    }
}

const char* whereTheBuildsAre() {
    return "unpack the whole ZIP into a folder of its own and start kestrane.exe there, where the "
           "builds lie beside it";
}

const char* endOfInputKey() {
    return "Ctrl-Z and Enter";
}

// The C runtime's abort raises SIGABRT before it ends the process.
void installAbortHandler(void (*onAbort)()) {
    abortAction = onAbort;
    std::signal(SIGABRT, onAbortSignal);
}

// MoveFileEx with REPLACE_EXISTING is Windows' rename over an existing file.
std::string replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    constexpr DWORD kReplace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), kReplace)) return "";
        // Another run reading the old file holds it for a moment.
        const DWORD failure = GetLastError();
        const bool held = failure == ERROR_SHARING_VIOLATION || failure == ERROR_ACCESS_DENIED;
        if (!held || !waitedForAHeldFile(attempt)) {
            return std::system_category().message(static_cast<int>(failure));
        }
    }
}

std::filesystem::path pathFromText(const std::string& text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    UINT page = CP_UTF8;
    int size = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (size == 0) {
        page = CP_ACP;
        size = MultiByteToWideChar(page, 0, text.data(), length, nullptr, 0);
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(page, 0, text.data(), length, wide.data(), size);
    return std::filesystem::path(wide);
}

bool fileNamesIgnoreCase() {
    return true;
}

// A folder's names are written through by the replace itself (MOVEFILE_WRITE_THROUGH).
std::string syncToDisk(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return "";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::system_category().message(static_cast<int>(GetLastError()));
    }
    const bool synced = FlushFileBuffers(file) != 0;
    const DWORD failure = GetLastError();
    CloseHandle(file);
    return synced ? "" : std::system_category().message(static_cast<int>(failure));
}

bool waitedForAHeldFile(int attempt) {
    constexpr int kAttempts = 50;
    if (attempt >= kAttempts) return false;
    Sleep(10);
    return true;
}

}  // namespace sim
