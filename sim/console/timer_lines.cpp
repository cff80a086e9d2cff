#include "sim/console/timer_lines.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <set>
#include <string_view>
#include <utility>

#include "sim/game/timeline.h"
#include "sim/scenario/command_folder.h"
#include "sim/scenario/scenario_syntax.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

// The commands whose lines set a timer up, besides `time I ...`.
constexpr const char* kTimerCommands[] = {"evnt", "storm", "meteor", "vortex", "quake"};

// `load` takes the whole rest of the line as the name, blanks and all.
constexpr std::string_view kLoadCommand = "load ";

// What one `load` runs at most, as the module counts it: files read, lines run, and the size of
// one file.
constexpr long kMostLoads = 10000;
constexpr long kMostLines = 1000000;
constexpr std::uintmax_t kLargestFile = 16u * 1024u * 1024u;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The timer row a line sets up when the module accepts it; empty for any other line.
std::string rowSetUp(const std::string& typed) {
    const std::vector<std::string> words = splitWords(typed);
    if (words.empty()) return "";
    const std::string& command = words[0];
    if (command == "time" && words.size() > 1 && words[1].size() == 1 &&
        std::isdigit(static_cast<unsigned char>(words[1][0]))) {
        return "time " + words[1];
    }
    const bool timer = std::find(std::begin(kTimerCommands), std::end(kTimerCommands), command) !=
                       std::end(kTimerCommands);
    return timer ? command : "";
}

bool isLoad(const std::string& typed) {
    return typed.compare(0, kLoadCommand.size(), kLoadCommand) == 0;
}

bool writesFiles(const std::string& typed) {
    const std::vector<std::string> words = splitWords(typed);
    return !words.empty() && words[0] == "save";
}

// The lines of a command file as `load` runs them: split at LF, a CR before the LF taken off, a
// byte-order mark off the start, each line ending at a NUL. False for what `load` would not read;
// a named pipe or a device is not opened, since reading one could wait for ever.
bool readCommandFile(const std::filesystem::path& path, std::vector<std::string>& lines) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestFile) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t start = text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0
                            ? kByteOrderMark.size()
                            : 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (end != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        line.erase(std::min(line.find('\0'), line.size()));
        lines.push_back(std::move(line));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return true;
}

// Follows a `load` line through the files it runs, in the order `load` runs their lines: a
// `load` line within a file runs the whole of its file before the line after it.
class LoadWalk {
public:
    explicit LoadWalk(const std::function<void(const std::vector<FileLine>&)>& eachLine)
        : eachLine_(eachLine) {}

    void walk(const std::string& name, std::vector<FileLine>& path) {
        if (++loads_ > kMostLoads) return;
        std::filesystem::path file;
        try {
            file = commandFilePath(name);
        } catch (const ScenarioError&) {
            return;  // the module refuses such a name too
        }
        const std::string shown = file.generic_u8string();
        std::vector<std::string> lines;
        if (open_.count(shown) != 0 || !readCommandFile(file, lines)) return;
        open_.insert(shown);
        int number = 0;
        for (const std::string& line : lines) {
            if (++lines_ > kMostLines) break;
            path.push_back({shown, ++number, line});
            eachLine_(path);
            if (isLoad(line)) walk(line.substr(kLoadCommand.size()), path);
            path.pop_back();
        }
        open_.erase(shown);
    }

private:
    const std::function<void(const std::vector<FileLine>&)>& eachLine_;
    std::set<std::string> open_;
    long loads_ = 0;
    long lines_ = 0;
};

}  // namespace

void TimerLines::ran(const std::string& typed, int number, bool refused) {
    if (!isLoad(typed)) {
        const std::string row = rowSetUp(typed);
        if (!refused && !row.empty()) lines_[row] = {number, typed, {}};
        return;
    }
    std::vector<std::pair<std::string, std::vector<FileLine>>> found;
    bool wroteFiles = false;
    walkLoad(typed, number, [&](const std::vector<FileLine>& path) {
        const std::string& line = path.back().typed;
        if (const std::string row = rowSetUp(line); !row.empty()) {
            found.emplace_back(row, path);
        }
        wroteFiles = wroteFiles || writesFiles(line);
    });
    // A refused line or a file written meanwhile leaves unsure which lines the module ran, and
    // what they held: the `load` line is sure.
    const bool sure = !refused && !wroteFiles;
    for (auto& [row, lines] : found) {
        lines_[row] = {number, typed, sure ? std::move(lines) : std::vector<FileLine>()};
    }
}

bool isLoadLine(const std::string& typed) { return isLoad(typed); }

void walkLoad(const std::string& typed, int number,
              const std::function<void(const std::vector<FileLine>&)>& eachLine) {
    if (!isLoad(typed)) return;
    std::vector<FileLine> path{{"", number, typed}};
    LoadWalk(eachLine).walk(typed.substr(kLoadCommand.size()), path);
}

TimerLines::Line TimerLines::behind(const std::string& timerExport) const {
    const auto found = lines_.find(timerRow(timerExport));
    return found == lines_.end() ? Line{} : found->second;
}

TimerLines::Line TimerLines::timeEntry(int entry) const {
    const auto found = lines_.find("time " + std::to_string(entry));
    return found == lines_.end() ? Line{} : found->second;
}

std::string timerName(const std::string& timerExport) {
    const std::string row = timerRow(timerExport);
    if (row.compare(0, 5, "time ") == 0) return "time entry " + row.substr(5);
    const bool known = std::find(std::begin(kTimerCommands), std::end(kTimerCommands), row) !=
                       std::end(kTimerCommands);
    return known ? "the " + row + " timer" : "a timer";
}

}  // namespace sim
