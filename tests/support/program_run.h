// A program run as a user runs it from a shell, in a folder of the test's own: its exit status
// and what it printed; and the files a test writes and reads there, byte for byte.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs the shell command `command` (a redirection of its input may end it; it may be a list of
// commands) in `folder`; its output is caught in out.txt and err.txt there.
inline ProgramRun runIn(const std::filesystem::path& folder, const std::string& command) {
    const std::string line =
        "cd '" + folder.string() + "' && (" + command + ") >out.txt 2>err.txt";
    const int result = std::system(line.c_str());
    ProgramRun run;
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    run.out = readFile(folder / "out.txt");
    run.err = readFile(folder / "err.txt");
    return run;
}

}  // namespace testing_support
