#include "tests/fuzz/fuzz_game.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "sim/text/scenario_error.h"
#include "tests/support/scratch_folder.h"

namespace fuzzing {

namespace {

// The folder the games play in, with their command folder `fl_file`; removed at the end.
// In memory where there is such a place: the targets write command files all the time.
const std::filesystem::path& gameFolder() {
    static const testing_support::ScratchFolder folder(
        "kestrane-fuzz", testing_support::ScratchFolder::Contents::commandFolder,
        access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm")
                                      : std::filesystem::temp_directory_path());
    return folder.path();
}

testing_support::GameSession& game() {
    gameFolder();
    static testing_support::GameSession session(testing_support::moduleBeside("sandbox_plymouth"),
                                                false);
    return session;
}

std::vector<unsigned char> regionBytes(testing_support::GameSession& session) {
    const sim::MissionModule::Region region = session.region();
    return std::vector<unsigned char>(region.bytes, region.bytes + region.size);
}

// Ticks are where the time goes: the `:advance` lines of an input get this many in all,
// before the ticks at the end.
constexpr long kLineTickBudget = 1000;

const std::set<std::string>& playDirectives() {
    static const std::set<std::string> names = {":advance", ":chat", ":fire", ":kill",
                                                ":rand",    ":fail", ":call", ":unit"};
    return names;
}

// Runs one directive line; the simulator's refusal of a malformed one is not a finding.
void runDirective(const std::string& line) {
    try {
        game().run(line);
    } catch (const sim::ModuleError&) {
        throw;
    } catch (const sim::ScenarioError&) {
    }
}

// `:advance N` within what is left of the budget.
void advance(long ticks, long& budget) {
    ticks = std::min(ticks, budget);
    if (ticks <= 0) return;
    budget -= ticks;
    runDirective(":advance " + std::to_string(ticks));
}

void playLine(const std::string& line, long& budget) {
    if (line.empty() || line[0] != ':') {
        game().type(line);
        return;
    }
    const std::string name = line.substr(0, line.find(' '));
    if (playDirectives().count(name) == 0) return;
    if (name == ":advance") {
        advance(std::strtol(line.c_str() + name.size(), nullptr, 10), budget);
    } else {
        runDirective(line);
    }
}

}  // namespace

InputGame::InputGame() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(gameFolder());
    for (const auto& entry : std::filesystem::directory_iterator("fl_file")) {
        std::filesystem::remove_all(entry.path());
    }
    // Loading the library for every input would take most of the time, and libFuzzer cannot
    // follow the module's coverage counters to a new place in memory. The module is loaded
    // once and put back into its state right after that load for every input: the save region
    // as it was then, and no command file selected (the one other thing a command leaves).
    testing_support::GameSession& session = game();
    static const std::vector<unsigned char> loadedRegion = regionBytes(session);
    session.type("reset file");
    session.newWorld();
    std::copy(loadedRegion.begin(), loadedRegion.end(), session.region().bytes);
    session.run(":init");
}

InputGame::~InputGame() {
    std::filesystem::current_path(previous_);
}

testing_support::GameSession& InputGame::session() {
    return game();
}

std::vector<std::string> splitLines(std::string_view input) {
    std::vector<std::string> lines;
    while (!input.empty() && lines.size() < kMaxLines) {
        const std::size_t end = input.find('\n');
        lines.emplace_back(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    return lines;
}

void play(const std::vector<std::string>& lines) {
    long budget = kLineTickBudget;
    for (const std::string& line : lines) playLine(line, budget);
    long endTicks = kTicksAtEnd;
    advance(kTicksAtEnd, endTicks);
}

void writeCommandFile(const std::string& name, std::string_view text) {
    std::ofstream file("fl_file/" + name + ".txt", std::ios::binary);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

namespace {

constexpr std::size_t kMaxEntries = 8;
constexpr std::size_t kMaxEntryName = 16;

// The path of an entry's NAME below fl_file/, or empty for a name that is refused.
std::string entryPath(std::string_view name) {
    if (name.empty() || name.size() > kMaxEntryName) return {};
    std::string path = "fl_file/";
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_';
        if (c == '\\') {
            path += '/';
        } else if (plain) {
            path += c;
        } else {
            return {};
        }
    }
    return path;
}

}  // namespace

void makeFolderEntries(std::string_view layout) {
    static const char* const kTargets[] = {"a.txt",        "b.txt",     "c.txt",
                                           "../a.txt",     "../outside.txt",
                                           "/dev/zero",    "/dev/null", "/dev/full",
                                           "nowhere.txt",  "sub"};
    {
        std::ofstream outside("outside.txt", std::ios::binary | std::ios::trunc);
        outside << "version\n";
    }
    std::size_t made = 0;
    for (const std::string& line : splitLines(layout)) {
        if (made == kMaxEntries) break;
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        const std::string_view kind(line.data(), blank);
        std::string_view rest(line);
        rest.remove_prefix(blank + 1);
        std::string_view name = rest.substr(0, rest.find(' '));
        std::string path = entryPath(name);
        if (path.empty()) continue;
        std::error_code error;
        if (kind == "sub") {
            if (!std::filesystem::create_directory(path, error)) continue;
        } else {
            path += ".txt";
            if (std::filesystem::symlink_status(path, error).type() !=
                std::filesystem::file_type::not_found) {
                continue;
            }
            if (kind == "link") {
                if (rest.size() != name.size() + 2) continue;
                const char digit = rest.back();
                if (digit < '0' || digit > '9') continue;
                ::symlink(kTargets[digit - '0'], path.c_str());
            } else if (kind == "fifo") {
                ::mkfifo(path.c_str(), 0644);
            } else if (kind == "dir") {
                std::filesystem::create_directory(path, error);
            } else {
                continue;
            }
        }
        ++made;
    }
}

}  // namespace fuzzing
