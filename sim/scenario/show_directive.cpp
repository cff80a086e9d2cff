// `:show`: one table of targets, each with the forms its help lists and the handler that shows it.
#include <algorithm>

#include "mission/core/save_region.h"
#include "sim/map/map_picture.h"
#include "sim/map/timeline_chart.h"
#include "sim/platform/platform.h"
#include "sim/scenario/command_help.h"
#include "sim/scenario/command_folder.h"
#include "sim/scenario/scenario_files.h"
#include "sim/scenario/scenario_runner.h"
#include "sim/scenario/scenario_syntax.h"
#include "sim/text/trace.h"
#include "sim/views/state_report.h"
#include "sim/views/strike_report.h"
#include "sim/views/timeline_report.h"
#include "sim/views/unit_listing.h"
#include "sim/views/world_report.h"

namespace sim {

namespace {

// The largest long long, used as the open upper bound for game times.
constexpr long long kTimeMax = 9223372036854775807LL;

// A map picture goes under the command directory, or wherever an absolute path says.
std::filesystem::path mapPath(std::string_view text) {
    // The text is read as UTF-8; an absolute path is used as it is, and a relative one goes
    // through scenarioPath's checks.
    const std::filesystem::path path = std::filesystem::u8path(std::string(text));
    return path.is_absolute() ? path : scenarioPath(text);
}

}  // namespace

const std::vector<ScenarioRunner::ShowTarget>& ScenarioRunner::showTargets() {
    using W = ShowWords;
    using R = ScenarioRunner;
    using D = Directive;
    using Text = std::string_view;
    // What only kestrane.exe shows.
    const auto platform = [](R& runner, const D& directive, Text) {
        // Shared by the targets with an empty usage: words[0] is the target's name, handed to
        // describePlatform, and a false result is refused as an unknown target.
        std::vector<std::string> lines;
        if (!describePlatform(directive.words[0], lines)) {
            throw ScenarioError("cannot show \"" + directive.words[0] + "\"");
        }
        runner.show(lines);
    };
    // Built once; this order is the order in which a bare :show lists the usages.
    static const std::vector<ShowTarget> table = {
        {"file", "file NAME|PATH", W::text,
         [](R& runner, const D&, Text text) {
             // A command-file name never holds a full stop; a path to a file always does.
             const bool isName = text.find('.') == std::string_view::npos;
             // ":show file setup" goes through commandFilePath, and ":show file notes/a.txt"
             // through scenarioPath.
             runner.show(describeFile(isName ? commandFilePath(text) : scenarioPath(text)));
         },
         {{":show file NAME", "the lines of a command file, named as load names it"},
          {":show file PATH", "the lines of any file under the game folder (a path with a dot)"}}},
        {"map", "map FILE [since T]", W::text,
         [](R& runner, const D&, Text text) {
             // A file name may hold blanks: `since T` is the last two words when they are there.
             std::int64_t since = 0;
             const std::vector<std::string> words = splitWords(text);
             // "out map.svg since 200" has four words with "since" second to last, so since is 200
             // and the text is cut at the last "since", leaving "out map.svg". With fewer than
             // three words, "since T" is taken as a file name.
             if (words.size() >= 3 && words[words.size() - 2] == "since") {
                 since = parseNumber(words.back(), 0, kTimeMax);
                 text = trimBlanks(text.substr(0, text.rfind("since")));
             }
             const PictureSize size = runner.drawMap(mapPath(text), since);
             runner.show({"map: " + std::string(text) + " (" + std::to_string(size.width) +
                          " x " + std::to_string(size.height) + ")"});
         },
         {{":show map FILE",
           "a picture of the map, an .svg or .png file (.png: the Linux build only)"},
          {":show map FILE since T",
           "only the strikes from game time T on; the legend counts those left out"}}},
        {"timeline", "timeline", W::optional,
         [](R& runner, const D& directive, Text text) {
             // The word count includes "timeline", so 2 means one file argument, 1 means the whole
             // timeline, and 3 means FROM and TO.
             if (directive.words.size() == 2) {
                 runner.drawTimeline(mapPath(text));
                 runner.show({"timeline: " + std::string(text)});
                 return;
             }
             if (directive.words.size() != 1 && directive.words.size() != 3) {
                 throw misformed(directive, ":show timeline [FROM TO] or :show timeline FILE.svg");
             }
             const bool range = directive.words.size() == 3;
             const std::int64_t from = range ? parseNumber(directive.words[1], 0, kTimeMax) : 0;
             // TO is parsed with FROM as its minimum, so a range with TO before FROM is refused.
             const std::int64_t to = range ? parseNumber(directive.words[2], from, kTimeMax)
                                           : kTimeMax;
             runner.show(describeTimeline(gatherTimeline(runner.host_), from, to));
         },
         {{":show timeline [FROM TO]",
           "what the timers, the disasters and the chat did, by game time (from FROM to TO)"},
          {":show timeline FILE.svg", "the same as a chart, with the fight groups alive"}}},
        {"units", "units", W::optional,
         [](R& runner, const D& directive, Text) {
             const World& world = runner.host_.world;
             // A bare listing shows everything; otherwise the words after "units" go to
             // parseUnitListing.
             if (directive.words.size() == 1) {
                 runner.show(describeUnits(world));
                 return;
             }
             runner.show(describeUnits(
                 world, parseUnitListing({directive.words.begin() + 1, directive.words.end()})));
         },
         {{":show units", "every unit and fight group"},
          {":show units [PLAYER] [vehicles|structures|beacons]", "only those of a player or kind"}}},
        {"strikes", "strikes", W::none,
         [](R& runner, const D&, Text) { runner.show(describeStrikes(runner.host_.world)); },
         {{":show strikes", "every disaster so far"}}},
        {"players", "players", W::none,
         [](R& runner, const D&, Text) { runner.show(describePlayers(runner.host_.world)); },
         {{":show players", "the players and their resources"}}},
        {"triggers", "triggers", W::none,
         [](R& runner, const D&, Text) { runner.show(describeTriggers(runner.host_.world)); },
         {{":show triggers", "every trigger and when it is due"}}},
        {"messages", "messages", W::none,
         [](R& runner, const D&, Text) { runner.show(describeMessages(runner.host_.messages)); },
         {{":show messages", "the message log"}}},
        {"state", "state", W::none,
         [](R& runner, const D& directive, Text) {
             // requireRegion refuses when no module is loaded or the region is empty; the size
             // must then equal kSaveRegionSize before the bytes go to either describer.
             const MissionModule::Region region = runner.requireRegion(directive);
             if (region.size != kSaveRegionSize) {
                 throw ScenarioError("the save region has " + std::to_string(region.size) +
                                     " bytes, not the console state's " +
                                     std::to_string(kSaveRegionSize));
             }
             runner.show(describeConsoleState(region.bytes));
             runner.show(ownStateLines(region.bytes));
         },
         {{":show state", "the console state: groups, locations, time entries, switches"}}},
        {"time", "time", W::none,
         [](R& runner, const D&, Text) { runner.show({"time " + num(runner.host_.world.time)}); },
         {{":show time", "the game time"}}},
        {"callsite", "", W::none, platform,
         {{":show callsite", "where the chat call site leads (kestrane.exe only)"}}},
        {"process", "", W::none, platform,
         {{":show process", "heap, handles and thread-local slots (kestrane.exe only)"}}},
    };
    return table;
}

void ScenarioRunner::showDirective(const Directive& directive) {
    // A bare :show is refused with the usages joined by bars, skipping the empty usages of the
    // platform targets: ":show file NAME|PATH|map FILE [since T]|timeline|...".
    if (directive.words.empty()) {
        std::string usage;
        for (const ShowTarget& target : showTargets()) {
            if (*target.usage == '\0') continue;
            usage += (usage.empty() ? "" : "|") + std::string(target.usage);
        }
        throw misformed(directive, ":show " + usage);
    }
    const std::string& what = directive.words[0];
    const auto& targets = showTargets();
    const auto target = std::find_if(targets.begin(), targets.end(),
                                     [&](const ShowTarget& t) { return what == t.name; });
    if (target == targets.end()) throw ScenarioError("cannot show \"" + what + "\"");
    // The rest is trimmed, words[0]'s length is cut from its front, and the result is trimmed
    // again, so ":show map  a b.svg" gives "a b.svg" with its inner blank kept.
    const std::string_view text = trimBlanks(trimBlanks(directive.rest).substr(what.size()));
    // A text target needs some text, and a none target needs exactly its one word; an optional
    // target's handler checks its own words.
    if (target->words == ShowWords::text && text.empty()) {
        throw misformed(directive, ":show " + std::string(target->usage));
    }
    if (target->words == ShowWords::none && directive.words.size() != 1) {
        throw misformed(directive, ":show " + what);
    }
    target->handler(*this, directive, text);
}

}  // namespace sim
