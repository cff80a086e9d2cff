// `:show`: one table of targets, each with the forms its help lists and the handler that shows it.
#include <algorithm>

#include "mission/save_region.h"
#include "sim/map/map_picture.h"
#include "sim/platform/platform.h"
#include "sim/scenario/command_folder.h"
#include "sim/scenario/scenario_files.h"
#include "sim/scenario/scenario_runner.h"
#include "sim/scenario/scenario_syntax.h"
#include "sim/text/trace.h"
#include "sim/views/state_report.h"
#include "sim/views/strike_report.h"
#include "sim/views/unit_listing.h"
#include "sim/views/world_report.h"

namespace sim {

namespace {

// A map picture goes under the command directory, or wherever an absolute path says.
std::filesystem::path mapPath(std::string_view text) {
    const std::filesystem::path path = std::filesystem::u8path(std::string(text));
    return path.is_absolute() ? path : scenarioPath(text);
}

}  // namespace

const std::vector<ScenarioRunner::ShowTarget>& ScenarioRunner::showTargets() {
    using W = ShowWords;
    using R = ScenarioRunner;
    static const std::vector<ShowTarget> table = {
        {"file", "file NAME|PATH", W::text, &R::showFile,
         {{":show file NAME", "the lines of a command file, named as load names it"},
          {":show file PATH", "the lines of any file under the game folder (a path with a dot)"}}},
        {"map", "map FILE", W::text, &R::showMap,
         {{":show map FILE", "a picture of the map, an .svg or .png file (.png: the Linux build only)"}}},
        {"units", "units", W::optional, &R::showUnits,
         {{":show units", "every unit and fight group"},
          {":show units [PLAYER] [vehicles|structures|beacons]", "only those of a player or kind"}}},
        {"strikes", "strikes", W::none, &R::showStrikes,
         {{":show strikes", "every disaster so far"}}},
        {"players", "players", W::none, &R::showPlayers,
         {{":show players", "the players and their resources"}}},
        {"triggers", "triggers", W::none, &R::showTriggers,
         {{":show triggers", "every trigger and when it is due"}}},
        {"messages", "messages", W::none, &R::showMessages,
         {{":show messages", "the message log"}}},
        {"state", "state", W::none, &R::showState,
         {{":show state", "the console state: groups, locations, time entries, switches"}}},
        {"time", "time", W::none, &R::showTime, {{":show time", "the game time"}}},
        {"callsite", "", W::none, &R::showPlatform,
         {{":show callsite", "where the chat call site leads (kestrane.exe only)"}}},
        {"process", "", W::none, &R::showPlatform,
         {{":show process", "heap, handles and thread-local slots (kestrane.exe only)"}}},
    };
    return table;
}

void ScenarioRunner::showDirective(const Directive& directive) {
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
    const std::string_view text = trimBlanks(trimBlanks(directive.rest).substr(what.size()));
    if (target->words == ShowWords::text && text.empty()) {
        throw misformed(directive, ":show " + std::string(target->usage));
    }
    if (target->words == ShowWords::none && directive.words.size() != 1) {
        throw misformed(directive, ":show " + what);
    }
    (this->*target->handler)(directive, text);
}

void ScenarioRunner::showFile(const Directive&, std::string_view text) {
    // A command-file name never holds a full stop; a path to a file always does.
    const bool isName = text.find('.') == std::string_view::npos;
    show(describeFile(isName ? commandFilePath(text) : scenarioPath(text)));
}

void ScenarioRunner::showMap(const Directive&, std::string_view text) {
    const PictureSize size = drawMap(mapPath(text));
    show({"map: " + std::string(text) + " (" + std::to_string(size.width) + " x " +
          std::to_string(size.height) + ")"});
}

void ScenarioRunner::showUnits(const Directive& directive, std::string_view) {
    if (directive.words.size() == 1) {
        show(describeUnits(host_.world));
        return;
    }
    show(describeUnits(host_.world,
                       parseUnitListing({directive.words.begin() + 1, directive.words.end()})));
}

void ScenarioRunner::showStrikes(const Directive&, std::string_view) {
    show(describeStrikes(host_.world));
}

void ScenarioRunner::showPlayers(const Directive&, std::string_view) {
    show(describePlayers(host_.world));
}

void ScenarioRunner::showTriggers(const Directive&, std::string_view) {
    show(describeTriggers(host_.world));
}

void ScenarioRunner::showMessages(const Directive&, std::string_view) {
    show(describeMessages(host_.messages));
}

void ScenarioRunner::showState(const Directive& directive, std::string_view) {
    const MissionModule::Region region = requireRegion(directive);
    if (region.size != kSaveRegionSize) {
        throw ScenarioError("the save region has " + std::to_string(region.size) +
                            " bytes, not the console state's " + std::to_string(kSaveRegionSize));
    }
    show(describeConsoleState(region.bytes));
}

void ScenarioRunner::showTime(const Directive&, std::string_view) {
    show({"time " + num(host_.world.time)});
}

void ScenarioRunner::showPlatform(const Directive& directive, std::string_view) {
    std::vector<std::string> lines;
    if (!describePlatform(directive.words[0], lines)) {
        throw ScenarioError("cannot show \"" + directive.words[0] + "\"");
    }
    show(lines);
}

}  // namespace sim
