// Runs a scenario: each line echoed to the trace and carried out against the host world and
// the loaded module.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/game/host_session.h"
#include "sim/scenario/command_file_choice.h"
#include "sim/scenario/command_help.h"
#include "sim/scenario/game_snapshot.h"
#include "sim/scenario/line_source.h"
#include "sim/scenario/saved_game_file.h"
#include "sim/map/map_picture.h"
#include "sim/game/mission_module.h"
#include "sim/text/scenario_error.h"
#include "sim/views/world_change.h"

namespace sim {

class ScenarioRunner {
public:
    ScenarioRunner(HostSession& host, MissionModule& module);

    // ":attach NAME" and the module load under it.
    void attach(const std::string& name);
    // Every line of the source; a ScenarioError names the file and the line it came from, as
    // "FILE:LINE: what is wrong".
    void run(LineSource& source, const std::string& fileName);
    // Whether a `:quit` has ended the session: no more lines are to be handled.
    bool quitAsked() const { return quitAsked_; }
    // One line (a `:file` block takes its content lines from the source too).
    void handle(const std::string& line, LineSource& source);
    // Whether the last line handled paused at the end of a slice (see LineSource::sliceEnded)
    // and waits for `resume`, which goes on with it until it is done or pauses again.
    bool linePaused() const { return paused_.has_value(); }
    void resume(LineSource& source);
    // A chat line typed by `player`, handed to the module without an echo (check mode runs a
    // command file's lines so). `afterByteOrderMark`: the line began a file with a byte-order
    // mark, which was taken off as load takes it off.
    void typeChat(const std::string& text, int player, bool afterByteOrderMark = false);
    // ":unload" and the unload under it, unless the scenario unloaded the module itself.
    void finish();
    // The map picture of the world and the console state as they stand now, with the strikes
    // from game time `since` on (see map_picture.h).
    PictureSize drawMap(const std::filesystem::path& path, std::int64_t since = 0);
    // The same picture as SVG text.
    std::string mapSvg();
    // A short text that changes whenever that picture may change (see map_stamp.h).
    std::string mapStamp();
    // The timeline chart of the game so far, an .svg file.
    void drawTimeline(const std::filesystem::path& path);
    // The same chart as SVG text.
    std::string timelineSvg();

    // The whole game as it stands between two lines, and the game put back as it was at such a
    // snapshot: nothing traced, no file read or written (game_snapshot.cpp). A snapshot of a
    // paused line is refused; a restore ends one.
    GameSnapshot snapshot();
    void restore(const GameSnapshot& snapshot);

    // The names of every directive, ":players" to ":help".
    static std::vector<std::string> directiveNames();

    // After each line that may change the console state, a "# ..." line saying what changed,
    // and after a refused one a "# ..." line with the hint.
    bool explain = false;

    // The error reports of the last line handled or typed, each with its hint (maybe empty).
    struct ReportedRefusal {
        std::string report;
        std::string hint;
        std::int64_t time = 0;
        std::string source;  // "chat", or the export whose timer or callback raised it
    };
    const std::vector<ReportedRefusal>& lastReports() const { return lastReports_; }
    // The warnings ("CODE: TEXT") of the last chat line, when the module accepted it.
    const std::vector<std::string>& lastWarnings() const { return lastWarnings_; }

private:
    struct Directive {
        std::string_view line;           // the whole line, for the reports
        std::string_view rest;           // everything after the directive name
        std::vector<std::string> words;  // the rest split into words
        LineSource& source;
    };

public:
    // One directive: its help (name, summary, forms, examples), how many words follow its name
    // (kAnyWords: the handler checks them), whether it only looks (nothing to explain after
    // it), and what carries it out. A directive is its row: nothing else declares it. A wrong
    // count of words is refused with the forms of its help ("expected :defend T|off, ...").
    static constexpr int kAnyWords = -1;
    struct DirectiveRow {
        CommandHelp help;
        int words;
        bool inspects;
        void (*handler)(ScenarioRunner& runner, const Directive& directive);
    };
    // Every directive in the order `:help` lists them: the families below, one file each.
    static const std::vector<DirectiveRow>& directiveRows();

    // What follows the target's name in a `:show` line.
    enum class ShowWords {
        none,      // nothing
        text,      // the rest of the line, a file name or path
        optional,  // nothing, or words that narrow what is shown
    };
    // One `:show` target: its name, its form in the list a bare `:show` answers with ("" for a
    // platform's own target), what shows it (given the text after the name, trimmed), and the
    // forms that `:help :show` and the guide list. A target is its row: nothing else declares it.
    struct ShowTarget {
        const char* name;
        const char* usage;
        ShowWords words;
        void (*handler)(ScenarioRunner& runner, const Directive& directive, std::string_view text);
        std::vector<CommandForm> forms;
    };
    static const std::vector<ShowTarget>& showTargets();

    // The module's save region as it stands; empty when no module is loaded.
    std::vector<unsigned char> regionCopy();

private:
    void requireModule(const Directive& directive) const;
    void show(const std::vector<std::string>& lines);
    MissionModule::Region requireRegion(const Directive& directive);
    // The module's save region as the map reads it, or null (read within a HostCallScope).
    const unsigned char* consoleState();
    // "expected FORM, not "LINE"": the form a directive takes, and what was written instead.
    static ScenarioError misformed(const Directive& directive, const std::string& form);
    void fire(int trigger);
    // Between two missions: the module unloaded, the world made new, the module loaded again.
    void startAfresh();
    // The ticks left of the running :advance, until they are done, Ctrl-C stops them or the
    // slice ends.
    void runTicks(LineSource& source);
    void showDirective(const Directive& directive);

    // The directive families (directives_*.cpp).
    static const std::vector<DirectiveRow>& gameSetupDirectives();
    static const std::vector<DirectiveRow>& timeDirectives();
    static const std::vector<DirectiveRow>& savedGameDirectives();
    static const std::vector<DirectiveRow>& fileAndHelpDirectives();

    // What a line met, to tell afterwards what it did.
    struct LineStart {
        std::string typed;  // a chat line of player 0 or of a command file; empty otherwise
        std::vector<unsigned char> region;
        std::size_t messages = 0;
        int freshStarts = 0;
        long fileLines = -1;
        bool afterByteOrderMark = false;
        WorldMark world;
        int logClears = 0;
    };
    LineStart beginLine(const std::string& typed);
    // Gathers the line's reports with their hints; with `explained` notes them and the change.
    void endLine(const LineStart& start, bool explained);
    // What changed in the region and the world, and what the game reported on its own.
    std::vector<std::string> changesSince(const LineStart& start);
    // The notes of the refusals that timers and callbacks raised: one per report, with the
    // time of the first, its hint, and how often it came.
    void noteTimerRefusals();
    // The messages the game sent on its own (timers, callbacks) since `first`, summed up.
    std::vector<std::string> messagesSince(std::size_t first) const;

    HostSession& host_;
    MissionModule& module_;
    std::map<std::string, SavedGame> saves_;
    std::string moduleName_;    // as `:attach` names it
    bool quitAsked_ = false;
    bool gameStarted_ = false;  // InitProc ran (or a saved game was loaded) since the load
    int freshStarts_ = 0;       // the times the module was loaded anew by :init or :load
    int logClears_ = 0;         // the times a new game emptied the message log
    std::string outcome_;       // what a directive of the line did that the world cannot tell
    CommandFileChoice commandFiles_;
    std::vector<ReportedRefusal> lastReports_;
    std::vector<std::string> lastWarnings_;
    long long ticksAsked_ = 0;  // the running :advance: its ticks, and those still to run
    long long ticksLeft_ = 0;
    bool sliceEnded_ = false;   // the slice ended before the ticks did
    // A line paused at the end of a slice, with what it met, for its ending once resumed.
    struct PausedLine {
        LineStart start;
        bool explained = false;
    };
    std::optional<PausedLine> paused_;
};

}  // namespace sim
