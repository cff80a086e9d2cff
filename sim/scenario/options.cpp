/*
 * Turns the command line into Options and provides the usage and help texts. parseOptions reads
 * argv left to right: a string-valued option may take its value from a later word after
 * intervening switches, while numeric options take the very next word and go through numberValue.
 * Once every word is read, combinations that exclude each other are refused with a UsageError.
 * attachName then derives a short name from either the build or the module file.
 */
#include "sim/scenario/options.h"

#include <filesystem>

#include "sim/text/scenario_error.h"
#include "sim/scenario/scenario_syntax.h"

namespace sim {

std::string usage(const char* program) {
    // Both names are twelve characters long: the lines below stay aligned.
    return std::string("usage: ") + program + " [--build NAME | --module PATH]\n"
    "                    [--script FILE|- | --check FILE [--strict] [--advance N] | --lsp]\n"
    "                    [--queries] [--dir DIR] [--seed N] [--defend T] [--help]\n"
    "                    [--call-site HEX] [--map FILE.png|FILE.svg [--map-since T]]\n"
    "                    [--timeline FILE.svg]\n"
    "                    [--no-init] [--explain | --no-explain]";
}

// The macro is also spliced into kHelp by literal concatenation, so it must expand to a string
// literal.
const char* const kBuildNames = KESTRANE_BUILD_NAMES;

const char* const kHelp =
    "Loads a mission module as the game would and shows every call between the two.\n"
    "Without --script or --check: an interactive console on a terminal (a plain\n"
    "line is chat typed by player 0, a line starting with ':' a directive), else\n"
    "a scenario read from standard input.\n"
    "\n"
    "  --build NAME    the deliverable to load from beside the program (default\n"
    "                  sandbox_plymouth), one of\n"
    "    " KESTRANE_BUILD_NAMES "\n"
    "  --module PATH   the module file to load instead of a build\n"
    "  --script FILE   run a scenario and print its trace; - reads standard input.\n"
    "                  Exit status 0 at its end, 1 for a scenario error, 3 when\n"
    "                  the module ended the process\n"
    "  --check FILE    run a scenario (FILE.kscn) or a command file (any other\n"
    "                  name: each line typed as chat in a new game) without its\n"
    "                  trace; print each line that drew an error report as\n"
    "                  FILE:LINE: TYPED TEXT: REPORT and a hint under it, and each\n"
    "                  accepted line that is likely a mistake as\n"
    "                  FILE:LINE: warning CODE: TEXT. Exit status 1 when a line\n"
    "                  was refused, 0 otherwise, 3 when the module ended the process\n"
    "  --strict        with --check: warnings make the exit status 1 too\n"
    "  --advance N     with --check: after the file, play N ticks more and report\n"
    "                  what the timers it set will have refused, each at its game\n"
    "                  time under the time or evnt line that set the timer up\n"
    "  --lsp           a language server for command files (the Language Server\n"
    "                  Protocol on standard input and output): an editor shows\n"
    "                  what --check finds as the player types, with hover,\n"
    "                  completion, definitions, the outline and fixes\n"
    "  --defend T      assume the player destroys each attack wave: every unit of\n"
    "                  a fight group is removed T ticks after the group was made\n"
    "                  (as :defend T; no movement, no battle); 0, the default, is off\n"
    "  --queries       trace the module's read-only queries too\n"
    "  --dir DIR       the game folder, made when missing (default: the current\n"
    "                  folder); command files live in its fl_file/, made too\n"
    "  --seed N        seed of the host's random generator, 0 to 4294967295\n"
    "                  (default 1)\n"
    "  --call-site HEX kestrane.exe only, for tests: put these five bytes (ten hex\n"
    "                  digits) at the chat call site before the module loads\n"
    "  --no-init       the console does not start a new game itself (scripts never do)\n"
    "  --explain       after each line a comment line saying what it changed in the\n"
    "                  console state (the console's default)\n"
    "  --no-explain    no such lines (the default of scripts)\n"
    "  --map FILE      at the end of the run, draw the map into FILE, an .svg or\n"
    "                  .png picture (.png: the Linux build only)\n"
    "  --map-since T   that map shows the strikes from game time T on only\n"
    "  --timeline FILE at the end of the run, draw the game's timeline into FILE, an\n"
    "                  .svg chart: spawns, strikes, events and refusals by game time,\n"
    "                  and the fight groups alive\n"
    "  --help          show this text\n";

namespace {

// A number from 0 to `max` given to `option`.
long long numberValue(const std::string& option, const std::string& text, long long max) {
    try {
        return parseNumber(text, 0, max);
    } catch (const ScenarioError& error) {
        // The option's name is put before the range message, so a bad seed reports "--seed: "
        // followed by parseNumber's text.
        throw UsageError(option + ": " + error.what());
    }
}

}  // namespace

Options parseOptions(int argc, const char* const* argv) {
    Options options;
    // options.build alone cannot show whether --build was typed, so this flag records it for the
    // check against --module.
    bool buildGiven = false;
    // A value may also come after the switches that follow its option, as in
    // `--check --strict FILE`: the option waits for the next word that is no option.
    std::string* awaiting = nullptr;
    // Holds the option whose value is still owed, for the "needs a value" message.
    std::string awaitingOption;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // A lone "-" is not an option, so "--script -" takes it as the file name for standard
        // input.
        const auto isOption = [](const char* word) { return word[0] == '-' && word[1] != '\0'; };
        // A numeric option never defers. In "--seed --strict", the word "--strict" becomes the
        // seed's text and fails as a number.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError(option + " needs a value");
            return argv[++i];
        };
        // In "--check --strict FILE", --check waits, --strict sets its flag, and FILE then fills
        // the check field. In "--check --script FILE", --script would be a second waiting option,
        // which is refused as "--check needs a value".
        auto valueInto = [&](std::string& field) {
            if (i + 1 < argc && !isOption(argv[i + 1])) {
                field = argv[++i];
            } else if (awaiting == nullptr) {
                awaiting = &field;
                awaitingOption = option;
            } else {
                throw UsageError(awaitingOption + " needs a value");
            }
        };
        // Only a waiting option accepts a bare word. A bare word with nothing waiting falls
        // through to the last branch and is refused as an unknown option.
        if (!isOption(argv[i]) && awaiting != nullptr) {
            *awaiting = option;
            awaiting = nullptr;
            continue;
        }
        if (option == "--build") {
            valueInto(options.build);
            buildGiven = true;
        } else if (option == "--module") {
            valueInto(options.modulePath);
        } else if (option == "--script") {
            valueInto(options.script);
        } else if (option == "--check") {
            valueInto(options.check);
        } else if (option == "--advance") {
            options.advance = numberValue(option, value(), 2147483647LL);
        } else if (option == "--defend") {
            options.defend = numberValue(option, value(), 2147483647LL);
        } else if (option == "--lsp") {
            options.lsp = true;
        } else if (option == "--strict") {
            options.strict = true;
        } else if (option == "--queries") {
            options.queries = true;
        } else if (option == "--dir") {
            valueInto(options.directory);
        } else if (option == "--no-init") {
            options.consoleStartsGame = false;
        } else if (option == "--explain" || option == "--no-explain") {
            options.explain = option == "--explain";
        } else if (option == "--map") {
            valueInto(options.map);
        } else if (option == "--map-since") {
            // A start time may use the full range of a long long, unlike the tick counts above,
            // which stop at the largest 32-bit int.
            options.mapSince = numberValue(option, value(), 9223372036854775807LL);
        } else if (option == "--timeline") {
            valueInto(options.timeline);
        } else if (option == "--seed") {
            // The range ends at the largest 32-bit unsigned value, so the cast loses nothing.
            options.seed = static_cast<std::uint32_t>(numberValue(option, value(), 4294967295LL));
        } else if (option == "--call-site") {
            valueInto(options.callSite);
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else {
            throw UsageError("unknown option " + option + " (--help lists them)");
        }
    }
    // Catches a deferred option at the end of argv, such as "--strict --check" with no file after
    // it.
    if (awaiting != nullptr) throw UsageError(awaitingOption + " needs a value");
    if (buildGiven && !options.modulePath.empty()) {
        throw UsageError("--build and --module exclude each other");
    }
    if (!options.script.empty() && !options.check.empty()) {
        throw UsageError("--script and --check exclude each other");
    }
    if (options.lsp && (!options.script.empty() || !options.check.empty())) {
        throw UsageError("--lsp excludes --script and --check");
    }
    // Only a positive count is refused here, so "--advance 0" passes without --check.
    if (options.advance > 0 && options.check.empty()) {
        throw UsageError("--advance looks ahead for --check only (a script says :advance N)");
    }
    // This also refuses an empty build name, and any name containing a forward or backward slash.
    if (options.build.empty() || options.build.find_first_of("/\\") != std::string::npos) {
        throw UsageError("--build takes the name of a build, not a path");
    }
    return options;
}

std::string attachName(const Options& options) {
    if (options.modulePath.empty()) return options.build;
    // With a module path, the name is its file name without the extension: "mods/x/foo.dll" gives
    // "foo". The path is read and written as UTF-8.
    return std::filesystem::u8path(options.modulePath).stem().u8string();
}

}  // namespace sim
