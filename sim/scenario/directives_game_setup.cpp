// The directives that set up the game: its players and their resources, a new game, chat of
// other players, the random numbers, the units the game places or removes itself, and a
// vehicle the game refuses.
#include <map>

#include "sim/scenario/scenario_runner.h"
#include "sim/scenario/scenario_syntax.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

// The bounds of 32-bit int and unsigned, held in long long, so parseNumber can check a word
// against them.
constexpr long long kIntMin = -2147483647LL - 1;
constexpr long long kIntMax = 2147483647LL;
constexpr long long kUnsignedMax = 4294967295LL;

// The default range is the whole of int, so the cast to int never gets a value outside it.
int intWord(const std::string& word, long long min = kIntMin, long long max = kIntMax) {
    return static_cast<int>(parseNumber(word, min, max));
}

}  // namespace

// Between two missions the game unloads the module and loads it again into a new world: no
// group, location, timer or trigger of the last game is left, only the players chosen for it.
void ScenarioRunner::startAfresh() {
    // Unloads only a loaded module, since an earlier :unload may already have taken it out.
    if (module_.loaded()) {
        host_.trace.call(":unload");
        module_.unload();
    }
    // Order: unload, make the world new, clear its messages, then load, so the module attaches to
    // the new world.
    host_.newGame();
    // The messages of the last game are gone with it.
    host_.messages.clear();
    ++logClears_;
    host_.trace.call(":attach " + moduleName_);
    module_.load();
    ++freshStarts_;
}

const std::vector<ScenarioRunner::DirectiveRow>& ScenarioRunner::gameSetupDirectives() {
    using R = ScenarioRunner;
    using D = Directive;
    const auto players = [](R& runner, const D& directive) {
        // One player per word, 1 to kPlayerSlots words.
        if (directive.words.empty() || directive.words.size() > kPlayerSlots) {
            throw misformed(directive, ":players followed by 1 to 8 of human or ai");
        }
        std::vector<bool> humans;
        for (const std::string& word : directive.words) {
            if (word != "human" && word != "ai") {
                throw ScenarioError("a player is human or ai, not \"" + word + "\"");
            }
            humans.push_back(word == "human");
        }
        runner.host_.world.setPlayers(humans);
    };
    const auto set = [](R& runner, const D& directive) {
        static const std::map<std::string, int PlayerState::*> fields = {
            {"ore", &PlayerState::ore},
            {"food", &PlayerState::food},
            {"workers", &PlayerState::workers},
            {"scientists", &PlayerState::scientists},
            {"kids", &PlayerState::kids},
        };
        // The player index is checked against 0 to kPlayerSlots-1 before it indexes players.
        const int player = intWord(directive.words[0], 0, kPlayerSlots - 1);
        const auto field = fields.find(directive.words[1]);
        if (field == fields.end()) {
            throw ScenarioError(
                "a player field is ore, food, workers, scientists or kids, not \"" +
                directive.words[1] + "\"");
        }
        // The pointer to member chosen by the field name picks which resource receives the value,
        // any int.
        runner.host_.world.players[player].*(field->second) = intWord(directive.words[2]);
    };
    const auto init = [](R& runner, const D&) {
        // A fresh start happens when a game has already started or no module is loaded. The first
        // :init on a loaded module only calls InitProc; a second one reloads first. outcome_ is
        // set only in the fresh case.
        const bool afresh = runner.gameStarted_ || !runner.module_.loaded();
        if (afresh) runner.startAfresh();
        runner.module_.call("InitProc");
        runner.gameStarted_ = true;
        if (afresh) {
            runner.outcome_ =
                "a new game: the module is loaded afresh, nothing of the last game is left";
        }
    };
    // Every word is parsed before any is queued, so one bad value leaves the queue as it was.
    const auto rand = [](R& runner, const D& directive) {
        if (directive.words.empty()) throw misformed(directive, ":rand V...");
        std::vector<std::uint32_t> values;
        for (const std::string& word : directive.words) {
            values.push_back(static_cast<std::uint32_t>(parseNumber(word, 0, kUnsignedMax)));
        }
        for (std::uint32_t value : values) runner.host_.rand.enqueue(value);
    };
    const auto fail = [](R& runner, const D& directive) {
        if (directive.words[0] != "CreateUnit") throw misformed(directive, ":fail CreateUnit N");
        // N is at least 1; the count of two words comes from the row.
        runner.host_.planCreateUnitFailure(intWord(directive.words[1], 1, kIntMax));
    };
    const auto unit = [](R& runner, const D& directive) {
        UnitState unit;
        // Type, coordinates and owner are checked only as ints; no unit-kind or map range is
        // applied here.
        unit.type = intWord(directive.words[0]);
        unit.x = intWord(directive.words[1]);
        unit.y = intWord(directive.words[2]);
        unit.owner = intWord(directive.words[3]);
        // Shows the handle addUnit returns for the new unit.
        runner.show({unitText(runner.host_.world.addUnit(unit))});
    };
    // The count column gives how many words a directive takes, or kAnyWords. The fixed-count
    // lambdas read words[i] unchecked and rely on it.
    static const std::vector<DirectiveRow> table = {
        {{":players", "choose the players of the next new game",
          {{":players K...", "each K is human or ai; the default is human ai"}},
          {":players human ai ai"}, {}},
         kAnyWords, false, players},
        {{":difficulty", "what the game answers for player 0's difficulty",
          {{":difficulty D", "0 to 3 (default 0)"}}, {":difficulty 2"}, {}},
         1, false,
         [](R& runner, const D& directive) {
             runner.host_.world.players[0].difficulty = intWord(directive.words[0]);
         }},
        {{":set", "set a player's resources (not traced)",
          {{":set P FIELD V", "FIELD is ore, food, workers, scientists or kids"}},
          {":set 0 food 1234"}, {}},
         3, false, set},
        {{":init", "start a new game (InitProc)",
          {{":init", "the console does this itself at start unless given --no-init; on a started "
                     "game (or after :unload) the module is unloaded, the world made new and the "
                     "module loaded again first, as between two missions"}},
          {":init"}, {}},
         0, false, init},
        {{":chat", "a chat line typed by another player",
          {{":chat P TEXT", "player P types TEXT; TEXT in double quotes takes C escapes"}},
          {":chat 1 version", ":chat 0 \"grp 0 LP3 \""}, {}},
         kAnyWords, false,
         [](R& runner, const D& directive) {
             const ChatDirective chat = parseChatDirective(directive.rest);
             runner.module_.deliverChat(chat.text, chat.player);
         }},
        {{":rand", "queue the game's next random numbers",
          {{":rand V...", "the next GetRand calls answer these values in order"}}, {":rand 0 3"},
          {}},
         kAnyWords, false, rand},
        {{":seed", "reseed the game's random generator", {{":seed N", ""}}, {":seed 7"}, {}},
         1, false,
         [](R& runner, const D& directive) {
             // The seed takes the full unsigned range, 0 to 4294967295.
             runner.host_.world.generator.seed(
                 static_cast<std::uint32_t>(parseNumber(directive.words[0], 0, kUnsignedMax)));
         }},
        {{":fail", "make the game refuse a vehicle",
          {{":fail CreateUnit N", "the N-th CreateUnit call from now fails"}},
          {":fail CreateUnit 1"}, {}},
         2, false, fail},
        {{":unit", "the game places a unit itself",
          {{":unit TYPE X Y OWNER",
            "X Y is the game's own tile, not a typed position as the chat commands and the views "
            "take: typed X,Y is tile X+31,Y-1; prints the new unit's handle"}},
          {":unit 28 40 40 0"}, {}},
         4, false, unit},
        {{":kill", "the game removes a unit", {{":kill unit:N", "it leaves its group"}},
          {":kill unit:5"}, {}},
         1, false,
         [](R& runner, const D& directive) {
             // parseHandle reads the "unit:N" form. When removeUnit finds no such unit, the error
             // names it.
             const int unit = parseHandle(directive.words[0], "unit");
             if (!runner.host_.world.removeUnit(unit)) {
                 throw ScenarioError("there is no " + unitText(unit));
             }
         }},
    };
    return table;
}

}  // namespace sim
