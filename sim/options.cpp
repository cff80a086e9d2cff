/*
 * Turns the command line into Options by reading each flag in order. A flag that takes a value
 * consumes the next argument, and a later flag overwrites an earlier one. The checks that span
 * several flags run only after every argument is read.
 */
#include "sim/options.h"

#include <filesystem>

#include "sim/scenario_error.h"
#include "sim/scenario_syntax.h"

namespace sim {

const char* const kUsage =
    "usage: kestrane-sim [--build NAME | --module PATH] [--script FILE|-] [--queries]\n"
    "                    [--dir DIR] [--seed N] [--call-site HEX] [--map FILE.png|FILE.svg]";

Options parseOptions(int argc, const char* const* argv) {
    Options options;
    bool buildGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Advances i past the value it returns, so the loop's own increment lands on the argument
        // after it; a flag given last on the line has no value and fails.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(option + " needs a value");
            return argv[++i];
        };
        if (option == "--build") {
            options.build = value();
            buildGiven = true;
        } else if (option == "--module") {
            options.modulePath = value();
        } else if (option == "--script") {
            options.script = value();
        } else if (option == "--queries") {
            options.queries = true;
        } else if (option == "--dir") {
            options.directory = value();
        } else if (option == "--map") {
            options.map = value();
        } else if (option == "--seed") {
            const std::string seed = value();
            try {
                // parseNumber bounds the seed to the full uint32 range, so the cast loses nothing;
                // its ScenarioError comes back as a usage error naming the flag.
                options.seed = static_cast<std::uint32_t>(parseNumber(seed, 0, 4294967295LL));
            } catch (const ScenarioError& error) {
                throw UsageError(std::string("--seed: ") + error.what());
            }
        } else if (option == "--call-site") {
            options.callSite = value();
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    if (buildGiven && !options.modulePath.empty()) {
        throw UsageError("--build and --module exclude each other");
    }
    // An empty build name fails here, and so does one holding a slash or a backslash.
    if (options.build.empty() || options.build.find_first_of("/\\") != std::string::npos) {
        throw UsageError("--build takes the name of a build, not a path");
    }
    return options;
}

// With no module path the build name stands; otherwise the file's stem does, so "mods/x.dll" gives
// "x".
std::string attachName(const Options& options) {
    if (options.modulePath.empty()) return options.build;
    return std::filesystem::path(options.modulePath).stem().string();
}

}  // namespace sim
