// What the simulator needs from the operating system, kept apart so that each platform has
// one small file of its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sim {

// The name the program goes by in its usage and its error lines: kestrane-sim, or kestrane.exe.
const char* programName();

// The program's arguments after its own name, as UTF-8 text. On Windows they are read from the
// wide command line: the narrow one holds only what the system's code page can spell, and a
// folder named Zoë 日本 would not survive it.
std::vector<std::string> programArguments(int argc, char** argv);

// The folder that holds the running simulator (the module builds lie beside it), as UTF-8 text.
std::string programDirectory();

bool standardInputIsTerminal();

// Whether the program's console was made for it alone (Explorer started it, or a file was dropped
// onto it): the window closes when the program ends.
bool consoleIsTheProgramsOwn();
// Says so and waits until Enter is pressed (or the input ends).
void waitForEnter();

// Where the builds of the mission come from, for a program that finds none beside it.
const char* whereTheBuildsAre();

// What a user presses at the console to end the input.
const char* endOfInputKey();

// A `:show` form of the platform's own (the Windows host's process and call site): fills `lines`
// and answers true, or answers false for a form it does not know.
bool describePlatform(const std::string& what, std::vector<std::string>& lines);

// For tests of the Windows host: puts the five bytes that `hexBytes` spells (ten hex digits) at
// the host's chat call site in place of its call, as another build of the game executable
// might have there. Answers "" when done, otherwise why not.
std::string placeChatCallSite(const std::string& hexBytes);

// Puts the file `from` in the place of `to` in one step: a reader finds the old file or the new
// one, never a part; a link at `to` is replaced, not written through. Answers "" when done,
// otherwise why not.
std::string replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// A file name written as text: natively the bytes as they are; on Windows UTF-8 where the text
// is valid UTF-8 (a scenario, a directive typed at the console), and otherwise the system's code
// page, as the game's own file calls read its chat's bytes. No text fails to convert.
std::filesystem::path pathFromText(const std::string& text);

// Whether the system takes A.ksave and a.ksave for one file (Windows does).
bool fileNamesIgnoreCase();

// Asks the system to put what was written to the file (or, on POSIX, the folder's list of names)
// on the disk before it answers, so that a crash or a power cut after a replace finds the new
// file whole. Answers "" when done, otherwise why not.
std::string syncToDisk(const std::filesystem::path& path);

// On Windows another program that reads or replaces a file holds it for a moment. Answers whether
// attempt number `attempt` at a file, which met such a hold, is to be made again, after a short
// wait: on Windows for up to half a second of attempts in all; elsewhere never, as no program
// holds a file so.
bool waitedForAHeldFile(int attempt);

// Runs `onAbort` when the process aborts; `onAbort` must end the process itself.
void installAbortHandler(void (*onAbort)());

}  // namespace sim
