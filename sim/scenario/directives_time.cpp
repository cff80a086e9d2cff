// The directives of game time: ticks passing, the game calling an export or firing a trigger,
// how trigger delays are drawn, and the waves a defended game would destroy.
#include "sim/scenario/scenario_runner.h"
#include "sim/scenario/scenario_syntax.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

constexpr long long kIntMax = 2147483647LL;

}  // namespace

// Runs one tick per pass until ticksLeft_ reaches zero or the module is no longer loaded. The
// count lives in the runner rather than in a local, so a run paused at a slice end can resume with
// the ticks it still owes.
void ScenarioRunner::runTicks(LineSource& source) {
    for (; ticksLeft_ > 0 && module_.loaded(); --ticksLeft_) {
        // A stop clears ticksLeft_, so nothing resumes. The note counts the ticks that ran: asked
        // 500 with 320 left gives 180 of 500.
        if (source.interrupted()) {
            host_.trace.note("Ctrl-C: :advance stopped at time " + num(host_.world.time) +
                             ", after " + num(ticksAsked_ - ticksLeft_) + " of " +
                             num(ticksAsked_) + " ticks");
            ticksLeft_ = 0;
            return;
        }
        // This return skips the reset at the end. ticksLeft_ keeps its value and sliceEnded_ is
        // set, so the caller can continue the same :advance.
        if (source.sliceEnded()) {
            sliceEnded_ = true;
            return;
        }
        // Time moves first, so defence removals, the due triggers and the module's tick all see
        // the new time. Removals happen before any trigger fires.
        ++host_.world.time;
        // A defendAfter of 0 turns the removals off, which is why ":defend off" stores 0.
        if (host_.defendAfter > 0) host_.world.defeatGroupsOlderThan(host_.defendAfter);
        if (host_.world.hasDueTriggers()) {
            for (int trigger : host_.world.dueTriggers()) {
                // A trigger fired earlier in this tick may have destroyed this one.
                if (host_.world.isDue(trigger)) fire(trigger);
            }
        }
        module_.tick();
    }
    ticksLeft_ = 0;
}

void ScenarioRunner::fire(int trigger) {
    // The callback name is copied, not referenced, so it stays valid whatever afterFiring does to
    // the trigger's entry.
    const std::string callback = host_.world.triggers.at(trigger).callback;
    host_.world.afterFiring(trigger, host_.delayMode);
    // The module receives the current time as "@T", followed by the trigger's text and a trailing
    // space.
    module_.call(callback, "@" + std::to_string(host_.world.time) + " " + triggerText(trigger) + " ");
}

const std::vector<ScenarioRunner::DirectiveRow>& ScenarioRunner::timeDirectives() {
    using R = ScenarioRunner;
    using D = Directive;
    const auto advance = [](R& runner, const D& directive) {
        const long long ticks = parseNumber(directive.words[0], 0, kIntMax);
        runner.requireModule(directive);
        // The limit is written as a subtraction, so time plus ticks is never computed and cannot
        // overflow. At time 100 the largest request is kLatestTime minus 100.
        if (ticks > kLatestTime - runner.host_.world.time) {
            throw ScenarioError("the game's time would pass " + num(kLatestTime));
        }
        // ticksAsked_ keeps the request so that a Ctrl-C note can say how many ticks ran.
        runner.ticksAsked_ = runner.ticksLeft_ = ticks;
        runner.runTicks(directive.source);
    };
    const auto fireNow = [](R& runner, const D& directive) {
        const int trigger = parseHandle(directive.words[0], "trigger");
        runner.requireModule(directive);
        // :fire checks only that the trigger exists. Its kind and due time are not consulted.
        if (runner.host_.world.triggers.count(trigger) == 0) {
            throw ScenarioError("there is no " + triggerText(trigger));
        }
        runner.fire(trigger);
    };
    const auto delays = [](R& runner, const D& directive) {
        const std::string& mode = directive.words[0];
        if (mode == "min") {
            runner.host_.delayMode = DelayMode::min;
        } else if (mode == "max") {
            runner.host_.delayMode = DelayMode::max;
        } else if (mode == "random") {
            runner.host_.delayMode = DelayMode::random;
        } else {
            throw misformed(directive, ":delays min|max|random");
        }
    };
    static const std::vector<DirectiveRow> table = {
        {{":advance", "let game time pass",
          {{":advance N", "N ticks: due triggers fire, then AIProc runs"}}, {":advance 500"}, {}},
         1, false, advance},
        {{":call", "the game calls an export of the module",
          {{":call NAME", "AIProc, StatusProc, Storms, CommandSys_Time_Callback3, ..."}},
          {":call Storms"}, {}},
         1, false,
         [](R& runner, const D& directive) {
             runner.requireModule(directive);
             runner.module_.call(directive.words[0]);
         }},
        {{":fire", "a trigger fires now", {{":fire trigger:N", "whatever its kind or due time"}},
          {":fire trigger:1"}, {}},
         1, false, fireNow},
        {{":delays", "how random trigger delays are chosen",
          {{":delays min|max|random", "the lower end, the upper end, or at random (default)"}},
          {":delays min"}, {}},
         1, false, delays},
        {{":defend", "assume the player destroys each attack wave",
          {{":defend T", "every unit of a fight group is removed T ticks after the group was "
                         "made, as :kill removes a unit"},
           {":defend off", "no unit is removed (the default; :defend 0 is the same)"}},
          {":defend 3000", ":defend off"}, {}},
         1, false,
         [](R& runner, const D& directive) {
             const std::string& ticks = directive.words[0];
             // "off" and 0 both store 0, which runTicks treats as no defence.
             runner.host_.defendAfter = ticks == "off" ? 0 : parseNumber(ticks, 0, kIntMax);
         }},
    };
    return table;
}

}  // namespace sim
