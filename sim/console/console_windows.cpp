// The console of kestrane.exe, made of the Windows console's own facilities: ReadConsole on the
// console input brings the console's line editing and its history (Up and Down); a console
// control handler takes Ctrl-C, which clears the half-typed line or stops a running `:advance`;
// and the read's wake-up on Tab hands the line back for completion. Input that is no console
// (a file, a pipe, a device) is read as plain lines.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/console/console.h"
#include "sim/console/console_completion.h"
#include "sim/console/console_prompted.h"
#include "sim/platform/platform.h"
#include "sim/platform/wide_text_windows.h"
#include "sim/scenario/line_source.h"

namespace sim {

namespace {

constexpr wchar_t kTab = L'\t';
constexpr wchar_t kCtrlZ = 0x1A;
constexpr DWORD kReadCapacity = 4096;

// How long a read that Ctrl-C broke off waits for the control handler, which Windows runs on a
// thread of its own that may start after the read has returned (slowly under emulation).
constexpr DWORD kHandlerPatience = 2000;

// Set by the control handler; the event wakes a read that waits for it.
std::atomic<bool> ctrlCPressed{false};
const HANDLE interruptedEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
// True while a read of the console waits for the line.
std::atomic<bool> reading{false};

// Ends the line being read with an Enter of its own. Windows' console breaks off its read at
// Ctrl-C itself (the reader then drops the Enter with the rest of the input); Wine's console
// host goes on reading.
void wakeTheRead() {
    INPUT_RECORD enter[2] = {};
    for (int i = 0; i < 2; ++i) {
        enter[i].EventType = KEY_EVENT;
        enter[i].Event.KeyEvent.bKeyDown = i == 0;
        enter[i].Event.KeyEvent.wRepeatCount = 1;
        enter[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        enter[i].Event.KeyEvent.uChar.UnicodeChar = L'\r';
    }
    DWORD written = 0;
    WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), enter, 2, &written);
}

BOOL WINAPI onControl(DWORD event) {
    if (event != CTRL_C_EVENT) return FALSE;  // Ctrl-Break and closing end the program as ever
    ctrlCPressed = true;
    if (reading) wakeTheRead();
    SetEvent(interruptedEvent);
    return TRUE;
}

// A Ctrl-C that has come, taken once.
bool takeInterrupt() {
    return ctrlCPressed.exchange(false);
}

bool inputIsConsole() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

// Typed text in the console's input code page, as the C runtime reads it.
std::string narrow(const std::wstring& text) {
    if (text.empty()) return "";
    const UINT page = GetConsoleCP();
    const int size = WideCharToMultiByte(page, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(page, 0, text.data(), static_cast<int>(text.size()), &result[0], size,
                        nullptr, nullptr);
    return result;
}

// A directive is the simulator's own text, UTF-8 as in a scenario; a chat line is the game's
// code-page bytes, as the game's chat hands them to the module.
std::string lineText(const std::wstring& typed) {
    if (!typed.empty() && typed.front() == L':') return utf8FromWide(typed.c_str());
    if (typed.empty()) return "";
    const int length = static_cast<int>(typed.size());
    const int size = WideCharToMultiByte(CP_ACP, 0, typed.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, typed.data(), length, &bytes[0], size, nullptr, nullptr);
    return bytes;
}

std::wstring widen(const std::string& text) {
    if (text.empty()) return L"";
    const UINT page = GetConsoleCP();
    const int size = MultiByteToWideChar(page, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(page, 0, text.data(), static_cast<int>(text.size()), &result[0], size);
    return result;
}

std::string commonStart(const std::vector<std::string>& words) {
    std::string common = words.front();
    for (const std::string& word : words) {
        std::size_t same = 0;
        while (same < common.size() && same < word.size() && common[same] == word[same]) ++same;
        common.resize(same);
    }
    return common;
}

class WindowsConsoleSource : public LineSource {
public:
    WindowsConsoleSource()
        : input_(GetStdHandle(STD_INPUT_HANDLE)), output_(GetStdHandle(STD_OUTPUT_HANDLE)) {
        SetConsoleCtrlHandler(onControl, TRUE);
    }
    ~WindowsConsoleSource() override { SetConsoleCtrlHandler(onControl, FALSE); }

    bool next(std::string& line, bool continuation) override {
        takeInterrupt();  // a Ctrl-C pressed while a line ran is not meant for the new one
        prompt_ = continuation ? "...> " : "kestrane> ";
        showPrompt();
        std::wstring typed;    // on the screen already, handed to the next read
        std::wstring earlier;  // the start of a line longer than one read
        while (true) {
            std::wstring read;
            const bool ok = readConsole(typed, read);
            if (takeInterrupt()) {
                FlushConsoleInputBuffer(input_);
                write("^C\r\n");
                showPrompt();
                typed.clear();
                earlier.clear();
                continue;
            }
            if (!ok) return false;
            const std::size_t tab = read.find(kTab);
            if (tab != std::wstring::npos) {
                typed = complete(read.substr(0, tab));
                continue;
            }
            const std::size_t end = read.find(L'\n');
            if (end == std::wstring::npos) {
                earlier += read;
                typed.clear();
                continue;
            }
            std::wstring whole = earlier + read.substr(0, end);
            if (!whole.empty() && whole.back() == L'\r') whole.pop_back();
            if (!whole.empty() && whole.front() == kCtrlZ) return false;
            line = lineText(whole);
            ++number_;
            return true;
        }
    }

    int lineNumber() const override { return number_; }
    bool interrupted() const override { return ctrlCPressed; }
    const char* keys() const override {
        return "Tab completes, Up and Down recall earlier lines, Ctrl-C clears the line or stops "
               ":advance, ";
    }

private:
    // One read of the console, waking on Enter or Tab. `typed` stands on the screen already and
    // may be edited on; `read` gets the whole line so far. False when the input has gone.
    bool readConsole(const std::wstring& typed, std::wstring& read) {
        std::vector<wchar_t> buffer(kReadCapacity);
        typed.copy(buffer.data(), typed.size());
        CONSOLE_READCONSOLE_CONTROL control = {};
        control.nLength = sizeof control;
        control.nInitialChars = static_cast<ULONG>(typed.size());
        control.dwCtrlWakeupMask = 1u << kTab;
        DWORD count = 0;
        ResetEvent(interruptedEvent);
        reading = true;
        const BOOL ok = ReadConsoleW(input_, buffer.data(), kReadCapacity, &count, &control);
        reading = false;
        if (!ok || count == 0) {
            // Broken off by Ctrl-C (the caller sees the flag), or the input has ended.
            WaitForSingleObject(interruptedEvent, kHandlerPatience);
            return false;
        }
        read.assign(buffer.data(), count);
        return true;
    }

    // The line with the word in front of the Tab completed, drawn anew after the prompt: a single
    // match is taken whole (with a blank after it only where blankAfterCompletion says); several
    // are listed and the word grows as far as they agree.
    std::wstring complete(const std::wstring& beforeTab) {
        std::string text = narrow(beforeTab);
        const std::size_t wordStart = text.find_last_of(' ') + 1;
        const std::string before = text.substr(0, wordStart);
        const std::string word = text.substr(wordStart);
        const std::vector<std::string> matches = consoleCompletions(before, word);
        if (matches.size() == 1) {
            const std::string& match = matches.front();
            text = before + match + (blankAfterCompletion(before, word, match) ? " " : "");
        } else if (matches.size() > 1) {
            const std::string common = commonStart(matches);
            if (common.size() > word.size()) {
                text = before + common;
            } else {
                std::string list = "\r\n";
                for (const std::string& match : matches) list += match + "  ";
                write(list + "\r\n");
                showPrompt();
            }
        }
        const std::wstring line = widen(text);
        redraw(line);
        return line;
    }

    void showPrompt() {
        write(prompt_);
        CONSOLE_SCREEN_BUFFER_INFO screen;
        if (GetConsoleScreenBufferInfo(output_, &screen)) lineStart_ = screen.dwCursorPosition;
    }

    // Writes `line` after the prompt over what the read left there (the typed text and the
    // Tab's blanks), and blanks the rest of the old text.
    void redraw(const std::wstring& line) {
        CONSOLE_SCREEN_BUFFER_INFO screen;
        if (!GetConsoleScreenBufferInfo(output_, &screen)) return;
        const COORD oldEnd = screen.dwCursorPosition;
        SetConsoleCursorPosition(output_, lineStart_);
        DWORD written = 0;
        WriteConsoleW(output_, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        if (!GetConsoleScreenBufferInfo(output_, &screen)) return;
        const COORD newEnd = screen.dwCursorPosition;
        const long width = screen.dwSize.X;
        const long blanks = (oldEnd.Y - newEnd.Y) * width + (width - newEnd.X);
        if (blanks > 0) {
            FillConsoleOutputCharacterW(output_, L' ', static_cast<DWORD>(blanks), newEnd, &written);
        }
    }

    void write(const std::string& text) {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    }

    HANDLE input_;
    HANDLE output_;
    std::string prompt_;
    COORD lineStart_ = {0, 0};
    int number_ = 0;
};

}  // namespace

std::unique_ptr<LineSource> makeConsoleSource() {
    if (!inputIsConsole()) return makePromptedSource();
    return std::make_unique<WindowsConsoleSource>();
}

}  // namespace sim
