// The simulator's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace sim {

// Paths are UTF-8 text on every system.
struct Options {
    std::string build = "sandbox_plymouth";
    std::string modulePath;  // --module; when empty the build is looked up beside the program
    std::string script;      // --script; "-" is standard input, empty means none
    std::string check;       // --check; empty means none
    bool strict = false;     // --strict: a warning of --check fails it too
    long long advance = 0;   // --advance: ticks --check plays on after the file, looking ahead
    long long defend = 0;    // --defend: the ticks after which a fight group's units go; 0 off
    bool queries = false;
    std::string directory;  // --dir
    std::uint32_t seed = 1;
    std::string callSite;  // --call-site: other bytes at the Windows host's chat call site
    bool lsp = false;   // --lsp: a language server for command files on standard input and output
    bool help = false;  // --help: describe the options and do nothing else
    bool consoleStartsGame = true;  // --no-init: the console leaves :init to the user
    std::optional<bool> explain;    // --explain / --no-explain; by default only at the console
    std::string map;  // --map: the map picture written at the end of the run, empty for none
    std::string timeline;  // --timeline: the timeline chart written at the end, empty for none
    std::int64_t mapSince = 0;  // --map-since: the strikes it shows are those from this time on
};

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

// The usage lines of the program of that name (kestrane-sim, kestrane.exe).
std::string usage(const char* program);
// What --help prints: the usage and a line or two for every option.
extern const char* const kHelp;
// The four deliverables that --build names, comma-separated.
extern const char* const kBuildNames;

Options parseOptions(int argc, const char* const* argv);

// The name under ":attach": the build, or the module file's name without its extension.
std::string attachName(const Options& options);

}  // namespace sim
