/*
 * Turns scenario text into relative paths that stay inside the command directory and avoid Windows
 * device names, and writes and shows scenario files. scenarioPath rejects empty, rooted and ".."
 * paths, then asks deviceNameIn, which tests each path part with isWindowsDeviceName.
 * writeScenarioFile writes lines with a chosen line ending, and describeFile answers a file's
 * lines, each prefixed with "| " and with its control bytes shown.
 */
#include "sim/scenario/scenario_files.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "sim/platform/platform.h"
#include "sim/text/c_string.h"
#include "sim/text/scenario_error.h"

namespace sim {

// Only the text before the first '.' or ':' counts, with trailing spaces dropped and letters
// upper-cased: "nul.txt", "Com1:" and "aux  .log" all match, while "console" does not.
bool isWindowsDeviceName(const std::string& part) {
    std::string base = part.substr(0, part.find_first_of(".:"));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (base == device) return true;
    }
    // Only a single digit from 1 to 9, or one of the three superscripts, may follow, so COM0 and
    // LPT10 are ordinary names.
    if (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0) return false;
    const std::string number = base.substr(3);
    // The digits 1 to 9, and the superscripts one, two and three (UTF-8).
    return (number.size() == 1 && number[0] >= '1' && number[0] <= '9') ||
           number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

std::string deviceNameIn(const std::filesystem::path& path) {
    for (const auto& part : path) {
        if (isWindowsDeviceName(part.u8string())) return part.u8string();
    }
    return "";
}

// Backslashes become slashes first, so "a\..\b" meets the ".." check on every system.
std::filesystem::path scenarioPath(std::string_view text) {
    std::string portable(text);
    for (char& c : portable) {
        if (c == '\\') c = '/';
    }
    // Scenario text is UTF-8; a name the game made from its chat's bytes is in its code page.
    const std::filesystem::path path = pathFromText(portable);
    if (portable.empty() || path.has_root_path()) {
        throw ScenarioError("\"" + std::string(text) + "\" is not a relative file path");
    }
    for (const auto& part : path) {
        if (part == "..") {
            throw ScenarioError("\"" + std::string(text) + "\" leads out of the command directory");
        }
    }
    if (!deviceNameIn(path).empty()) {
        throw ScenarioError("\"" + std::string(text) + "\" names a device on Windows (" +
                            deviceNameIn(path) + "); a file takes another name");
    }
    return path;
}

void writeScenarioFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                       bool crlf, bool lastEnded) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw ScenarioError("cannot write " + path.generic_string());
    const char* end = crlf ? "\r\n" : "\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out << lines[i];
        // The last line gets its ending only when lastEnded: lines {"a","b"} with crlf and
        // lastEnded false give "a\r\nb".
        if (i + 1 < lines.size() || lastEnded) out << end;
    }
    out.close();
    // Closing flushes, so a write that failed on the way shows here.
    if (!out) throw ScenarioError("cannot write " + path.generic_string());
}

std::vector<std::string> describeFile(const std::filesystem::path& path) {
    std::error_code error;
    // Folders and missing paths both answer the single line "no such file".
    if (!std::filesystem::is_regular_file(path, error)) return {"no such file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {"no such file"};
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final newline adds no empty line: "a\nb\n" gives "| a" and "| b".
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        lines.push_back("| " + showControls(std::string_view(content).substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

}  // namespace sim
