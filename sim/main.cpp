// kestrane-sim: loads a mission module as the game would and traces every call between them.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "sim/console/check_mode.h"
#include "sim/scenario/command_folder.h"
#include "sim/console/console.h"
#include "sim/game/host_session.h"
#include "sim/scenario/line_source.h"
#include "sim/game/mission_module.h"
#include "sim/game/module_loader.h"
#include "sim/language/language_service.h"
#include "sim/language/lsp_server.h"
#include "sim/scenario/options.h"
#include "sim/platform/platform.h"
#include "sim/scenario/scenario_files.h"
#include "sim/scenario/scenario_runner.h"

namespace {

// The module aborts after a refused saved game: the trace ends there, with status 3.
void endOnAbort() {
    sim::hostSession().trace.abortLine();
    std::_Exit(3);
}

int fail(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", sim::programName(), message.c_str());
    return 1;
}

// A path typed on the command line: UTF-8 text, whatever the system's code page.
std::filesystem::path typedPath(const std::string& text) {
    return std::filesystem::u8path(text);
}

// Opens a scenario or command file; answers why when it cannot be read.
std::string openForReading(std::ifstream& file, const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(typedPath(path), error)) return std::strerror(EISDIR);
    errno = 0;
    file.open(typedPath(path), std::ios::binary);
    if (file) return "";
    return errno != 0 ? std::strerror(errno) : "cannot open it";
}

// A file dropped onto the program comes as its one argument: it is checked as --check checks it.
bool takeDroppedFile(std::vector<std::string>& arguments) {
    if (arguments.size() != 1 || arguments[0].empty() || arguments[0][0] == '-') return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(typedPath(arguments[0]), error)) return false;
    arguments.insert(arguments.begin(), "--check");
    return true;
}

int run(std::vector<std::string> arguments, bool& droppedFile) {
    const std::string usage = sim::usage(sim::programName());
    sim::Options options;
    try {
        droppedFile = takeDroppedFile(arguments);
        std::vector<const char*> words{sim::programName()};
        for (const std::string& argument : arguments) words.push_back(argument.c_str());
        options = sim::parseOptions(static_cast<int>(words.size()), words.data());
    } catch (const sim::UsageError& error) {
        return fail(std::string(error.what()) + "\n" + usage);
    }
    if (options.help) {
        std::printf("%s\n\n%s", usage.c_str(), sim::kHelp);
        return 0;
    }

    if (!options.callSite.empty()) {
        const std::string refusal = sim::placeChatCallSite(options.callSite);
        if (!refusal.empty()) return fail("--call-site: " + refusal);
    }

    // Paths on the command line are taken before the move into the command directory.
    const std::filesystem::path modulePath = std::filesystem::absolute(
        options.modulePath.empty()
            ? typedPath(sim::programDirectory()) / sim::moduleFileName(options.build)
            : typedPath(options.modulePath));
    const auto pathOption = [](const std::string& option) {
        return option.empty() ? std::filesystem::path()
                              : std::filesystem::absolute(typedPath(option));
    };
    const std::filesystem::path mapPath = pathOption(options.map);
    const std::filesystem::path timelinePath = pathOption(options.timeline);
    // A picture drawn into a device would be reported as drawn and lost.
    for (const std::string* picture : {&options.map, &options.timeline}) {
        const std::string device = sim::deviceNameIn(typedPath(*picture));
        if (!device.empty()) {
            return fail(*picture + " names a device on Windows (" + device +
                        "); a picture takes another name");
        }
    }
    std::error_code missing;
    if (options.modulePath.empty() && !std::filesystem::exists(modulePath, missing)) {
        return fail("no build " + options.build + " beside the program (" + modulePath.u8string() +
                    "); the builds are " + sim::kBuildNames + "; " + sim::whereTheBuildsAre());
    }
    const bool checking = !options.check.empty();
    const std::string& input = checking ? options.check : options.script;
    std::ifstream inputFile;
    if (!input.empty() && input != "-") {
        const std::string reason = openForReading(inputFile, input);
        if (!reason.empty()) return fail("cannot read " + input + ": " + reason);
    }
    // A scenario saved with a byte-order mark starts after it; check mode reads the mark itself.
    if (!checking && inputFile.is_open() && sim::takeTextMark(inputFile) == sim::TextMark::utf16) {
        return fail("cannot run " + input + ": " + sim::kUtf16Refusal);
    }
    std::istream& script = inputFile.is_open() ? static_cast<std::istream&>(inputFile) : std::cin;
    // The module takes std::cout over; reading must not flush it.
    std::cin.tie(nullptr);
    const bool interactive = input.empty() && !options.lsp && sim::standardInputIsTerminal();

    if (!options.directory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(typedPath(options.directory), error);
        std::filesystem::current_path(typedPath(options.directory), error);
        if (error) return fail("cannot use directory " + options.directory + ": " + error.message());
    }
    // The game folder has its command folder; without it every save would fail.
    std::error_code noFolder;
    const bool newCommandFolder = !std::filesystem::exists("fl_file", noFolder);
    if (const std::string reason = sim::makeCommandFolder(); !reason.empty()) {
        std::error_code error;
        fail("cannot make fl_file in " + std::filesystem::current_path(error).u8string() + ": " +
             reason);
    } else if (newCommandFolder && interactive) {
        // A player's new game folder starts with the ready command files, as tools/run.sh does.
        const std::string reason =
            sim::copyReadyCommandFiles(typedPath(sim::programDirectory()) / "fl_file");
        if (!reason.empty()) fail("cannot copy the ready command files: " + reason);
    }

    sim::HostSession& host = sim::hostSession();
    host.reset(options.seed);
    host.defendAfter = options.defend;
    sim::FileSink out(stdout);
    // Check mode prints its findings and no trace; the language server speaks the protocol only.
    host.trace.setSink(checking || options.lsp ? nullptr : &out);
    host.trace.queries = options.queries;
    host.trace.readableMessages = interactive;
    sim::installAbortHandler(&endOnAbort);

    sim::MissionModule module(sim::makeModuleLoader(), modulePath.u8string(), host);
    sim::ScenarioRunner runner(host, module);
    try {
        runner.attach(sim::attachName(options));
        // At the console the typed line is on the screen already.
        host.trace.echoLines = !interactive;
        runner.explain = options.explain.value_or(interactive);
        int status = 0;
        if (options.lsp) {
            sim::LanguageService service(runner);
            status = sim::serveLanguage(service, stdin, stdout);
        } else if (checking) {
            // Each finding printed as soon as it is found.
            auto print = [&](const sim::CheckFinding& finding) {
                const std::string text = sim::findingText(input, finding) + "\n";
                std::fwrite(text.data(), 1, text.size(), stdout);
                std::fflush(stdout);
            };
            status = sim::runCheck(runner, script, input,
                                   {options.strict, options.advance, !timelinePath.empty()},
                                   print);
            // A dropped file's window shows an end, also when nothing was found.
            if (droppedFile) {
                std::printf("%s: checked, %s\n", input.c_str(),
                            status == 0 ? "no line refused" : "see the findings above");
            }
        } else if (interactive) {
            sim::runConsole(runner, options.consoleStartsGame);
        } else {
            sim::StreamLineSource lines(script);
            // Piped into the program without --script, the scenario comes from standard input too.
            runner.run(lines, input.empty() || input == "-" ? "<stdin>" : input);
        }
        if (!mapPath.empty()) runner.drawMap(mapPath, options.mapSince);
        if (!timelinePath.empty()) runner.drawTimeline(timelinePath);
        runner.finish();
        host.trace.flush();
        return status;
    } catch (const std::exception& error) {
        host.trace.flush();
        // Nothing more shows: the module goes without a trace.
        host.trace.setSink(nullptr);
        const int status = fail(error.what());
        try {
            module.unload();
        } catch (const std::exception&) {
        }
        return status;
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool droppedFile = false;
    const int status = run(sim::programArguments(argc, argv), droppedFile);
    // A window of its own closes with the program: what it printed is read first.
    if ((status != 0 || droppedFile) && sim::consoleIsTheProgramsOwn()) sim::waitForEnter();
    return status;
}
