// The directives of saved games and of the region's bytes: a save and a load as the game makes
// them, the module unloaded, and the save region read or written byte by byte.
#include <algorithm>
#include <cstring>
#include <utility>

#include "sim/scenario/scenario_runner.h"
#include "sim/scenario/scenario_syntax.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

constexpr long long kIntMax = 2147483647LL;

}  // namespace

// Builds the table once, on first use, as a function-local static. Each row pairs a directive's
// help with the number of words it takes (kAnyWords for :poke) and the lambda that runs it.
const std::vector<ScenarioRunner::DirectiveRow>& ScenarioRunner::savedGameDirectives() {
    using R = ScenarioRunner;
    using D = Directive;
    // :save copies the host world and the module's region into a SavedGame and writes it to its
    // file. It then keeps the game in saves_, so a later :load in this run finds it without
    // reading the file.
    const auto save = [](R& runner, const D& directive) {
        runner.requireModule(directive);
        // A name that cannot be a file is refused before the game is asked for anything.
        const std::filesystem::path path = savedGamePath(directive.words[0]);
        SavedGame saved;
        saved.build = runner.moduleName_;
        saved.world = runner.host_.world;
        const MissionModule::Region region = runner.module_.region(true);
        // A module that gives no region leaves hasRegion false, so a later :load restores only the
        // world.
        if (region.bytes != nullptr) {
            saved.region.assign(region.bytes, region.bytes + region.size);
            saved.hasRegion = true;
        }
        // Written to its file too, so that a later run can load it.
        writeSavedGame(path, saved);
        // The outcome is built before the move below, because it reads saved.world.time.
        runner.outcome_ = "game " + directive.words[0] + " saved at time " +
                          num(saved.world.time) + ", kept in " + directive.words[0] +
                          ".ksave in the game folder for a later run";
        // The key is derived from the path, not the typed word. A second :save that gives the same
        // key replaces the game kept in memory.
        runner.saves_[savedGameKey(path)] = std::move(saved);
    };
    // :load looks in memory first and falls back to the file. It refuses a game of another build,
    // reloads the module, sets the saved world and copies the region back.
    const auto load = [](R& runner, const D& directive) {
        const std::string& name = directive.words[0];
        const std::filesystem::path path = savedGamePath(name);
        auto found = runner.saves_.find(savedGameKey(path));
        // The file is read only on a miss, and what is read is kept in saves_, so a second :load
        // of the same name does not read it again.
        if (found == runner.saves_.end()) {
            // A game saved by an earlier run; Ctrl-C stops the reading of a large one.
            std::optional<SavedGame> read =
                readSavedGame(path, [&] { return directive.source.interrupted(); });
            // An empty result is treated as a stop. Returning before the unload below leaves the
            // running game exactly as it was.
            if (!read) {
                runner.host_.trace.note("Ctrl-C: :load " + name +
                                        " stopped; the game is as it was");
                return;
            }
            found = runner.saves_.emplace(savedGameKey(path), std::move(*read)).first;
        }
        const SavedGame& saved = found->second;
        // Another deliverable reads the region otherwise: player 0 would be an Eden colony under
        // the Plymouth module.
        const std::string& moduleName = runner.moduleName_;
        // An empty build on either side skips this check, so a game saved without a build name
        // loads under any module.
        if (!saved.build.empty() && !moduleName.empty() && saved.build != moduleName) {
            throw ScenarioError("the game " + name + " was saved by " + saved.build + "; this is " +
                                moduleName + ", which cannot load it");
        }
        // The refusal above runs before this unload, so a refused load keeps the current game. The
        // world is assigned after the reload, so it replaces anything the reload put in
        // host_.world.
        runner.module_.unload();
        runner.module_.load();
        runner.host_.world = saved.world;
        // What the timeline noted since the save did not happen in the game loaded.
        runner.host_.log.startGame(runner.host_.messages.size());
        runner.gameStarted_ = true;
        // endLine compares freshStarts_ with its value at the line's start and forgets the chosen
        // command file when it changed.
        ++runner.freshStarts_;
        runner.outcome_ = "game " + name + " came back at time " + num(runner.host_.world.time) +
                          ": the module is loaded afresh and given the saved region";
        const MissionModule::Region region = runner.module_.region(true);
        // The outcome is already set, so a load that has no region to give back still reports the
        // game as loaded.
        if (!saved.hasRegion || region.bytes == nullptr) return;
        // Only the bytes both sides hold are copied. A saved region of 100 bytes into a module
        // region of 120 fills the first 100 and leaves the rest as the fresh load set it, and the
        // mismatch is traced.
        std::memcpy(region.bytes, saved.region.data(), std::min(region.size, saved.region.size()));
        if (region.size != saved.region.size()) {
            runner.host_.trace.call("the saved region has " + std::to_string(saved.region.size()) +
                                    " bytes, the module's " + std::to_string(region.size));
        }
    };
    // :peek prints LEN bytes from OFF as two hex digits each, for example "region+4: 0f a0" for
    // two bytes.
    const auto peek = [](R& runner, const D& directive) {
        const long long offset = parseNumber(directive.words[0], 0, kIntMax);
        const long long length = parseNumber(directive.words[1], 1, kIntMax);
        const MissionModule::Region region = runner.requireRegion(directive);
        // Both numbers are at most kIntMax, so their sum fits in a long long. Offset 10 with
        // length 5 needs a region of at least 15 bytes.
        if (offset + length > static_cast<long long>(region.size)) {
            throw ScenarioError("the save region has only " + std::to_string(region.size) +
                                " bytes");
        }
        std::string line = "region+" + std::to_string(offset) + ":";
        static const char kHex[] = "0123456789abcdef";
        for (long long i = offset; i < offset + length; ++i) {
            line += ' ';
            // The high four bits come first, then the low four, so byte 0x3c shows as "3c".
            line += kHex[region.bytes[i] >> 4];
            line += kHex[region.bytes[i] & 15];
        }
        runner.show({line});
    };
    // :poke takes any number of words, so the row does not check the count. The lambda itself
    // demands an offset and at least one byte.
    const auto poke = [](R& runner, const D& directive) {
        if (directive.words.size() < 2) throw misformed(directive, ":poke OFF HEX...");
        const long long offset = parseNumber(directive.words[0], 0, kIntMax);
        const std::vector<unsigned char> bytes = parseHexBytes(
            std::vector<std::string>(directive.words.begin() + 1, directive.words.end()));
        const MissionModule::Region region = runner.requireRegion(directive);
        // The whole write is bounds-checked before any byte is copied, so a poke that runs past
        // the end changes nothing.
        if (offset + static_cast<long long>(bytes.size()) > static_cast<long long>(region.size)) {
            throw ScenarioError("the save region has only " + std::to_string(region.size) +
                                " bytes");
        }
        std::memcpy(region.bytes + offset, bytes.data(), bytes.size());
    };
    static const std::vector<DirectiveRow> table = {
        {{":save", "save the game: the module's save region and the whole world",
          {{":save NAME", "kept for this run and written to NAME.ksave in the game folder"}},
          {":save before"}, {}},
         1, false, save},
        {{":load", "load a saved game: the module is unloaded, loaded anew and given its region",
          {{":load NAME", "a game this run saved, or else the file NAME.ksave of an earlier run"}},
          {":load before"}, {}},
         1, false, load},
        {{":unload", "unload the module now", {{":unload", ""}}, {":unload"}, {}},
         0, false,
         [](R& runner, const D& directive) {
             runner.requireModule(directive);
             runner.module_.unload();
         }},
        {{":peek", "show bytes of the save region",
          {{":peek OFF LEN", "LEN bytes from offset OFF, in hex"}}, {":peek 1588 1"}, {}},
         2, true, peek},
        {{":poke", "write bytes into the save region (a damaged saved game)",
          {{":poke OFF HEX...", "hex byte pairs"}}, {":poke 1588 0f"}, {}},
         kAnyWords, false, poke},
    };
    return table;
}

}  // namespace sim
