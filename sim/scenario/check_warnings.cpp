// Running the warnings' checks on a line; the guide's warning section.
#include "sim/scenario/check_warnings.h"

#include <sstream>

#include "mission/core/save_region.h"
#include "sim/scenario/command_help.h"
#include "sim/scenario/scenario_syntax.h"

namespace sim {

std::vector<std::string> warningsFor(const LineContext& context) {
    std::vector<std::string> found;
    // Every check reads words[0] without a test of its own, so a line without words must stop
    // here.
    if (context.words.empty()) return found;
    // Warnings come out in table order, each as its code, a colon and its text.
    for (const CheckWarning& warning : checkWarnings()) {
        const std::string text = warning.check(context);
        if (!text.empty()) found.push_back(std::string(warning.code) + ": " + text);
    }
    return found;
}

std::string warningsReference(RegionAfter regionAfter) {
    std::ostringstream out;
    out << "## Warnings, one by one\n\n"
           "The game takes the lines below without a word, but they are almost surely "
           "mistakes. `--check` prints them as `FILE:LINE: warning CODE: TEXT` (they alone leave "
           "the exit status 0; with `--strict` it is 1), and the console and `--explain` as "
           "`# warning CODE: TEXT`.\n\n";
    for (const CheckWarning& warning : checkWarnings()) {
        // The example in a new game after its setup: without one, no location set and no
        // definition filled.
        const bool setUp = *warning.setup != '\0';
        // Without a setup the region is all zero bytes of the full size; a regionAfter result of
        // any other size leaves context.region null, so the checks that need the console state
        // stay silent.
        const std::vector<unsigned char> region =
            setUp ? regionAfter(warning.setup) : std::vector<unsigned char>(kSaveRegionSize, 0);
        LineContext context;
        context.typed = warning.example;
        context.words = splitWords(context.typed);
        context.region = region.size() == kSaveRegionSize ? region.data() : nullptr;
        context.afterByteOrderMark = warning.exampleAfterByteOrderMark;
        std::string text;
        // Every warning of the example is computed, but only a line starting with this warning's
        // code is kept; if none matches, text stays empty.
        for (const std::string& line : warningsFor(context)) {
            if (line.rfind(warning.code, 0) == 0) text = line;
        }
        out << "### " << warning.code << "\n\n"
            << warning.summary << " Example: ";
        if (!typedSetup(warning.setup).empty()) {
            out << "after `" << typedSetup(warning.setup) << "`, ";
        }
        out << "`" << warning.example << "`";
        // A blank at the end of a code span cannot be seen, so it is spelled out, as for the
        // example "file mine ".
        if (!context.typed.empty() && context.typed.back() == ' ') out << " (with a blank at the end)";
        // Only an entry marked exampleAfterByteOrderMark gets this note.
        if (context.afterByteOrderMark) out << " as the first line of a file with the mark";
        out << " draws `warning " << text << "`. " << warning.fix << "\n\n";
    }
    return out.str();
}

}  // namespace sim
