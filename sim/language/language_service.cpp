/*
 * Answers an editor's questions about command files by running each open document's text through
 * the simulator's check and keeping what it found until that text or the settings change. The
 * constructor saves the runner's game as it is then, and every check restores that game first, so
 * a document's findings never depend on earlier checks. open stores the text and its lines and
 * drops both caches, and configure drops every checked result. diagnostics and inlayHints read the
 * result of check, and slots also calls check first, because it needs the lines the check refused.
 * Timer firing times are gathered only when the look-ahead is short enough to keep every message.
 */
#include "sim/language/language_service.h"

#include <algorithm>
#include <sstream>

#include "sim/game/host_session.h"
#include "sim/game/timeline.h"
#include "sim/language/folder_scope.h"
#include "sim/scenario/game_snapshot.h"
#include "sim/scenario/scenario_runner.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// A look-ahead up to this many ticks keeps every message, for the game times of the timers
// shown in the editor; a longer one keeps only counts, as --check does.
constexpr long long kMostTicksTimed = 1000000;

// The game times shown of a timer: its first few.
constexpr std::size_t kTimesShown = 3;

// Splits at LF and drops one CR before it, so line N of the check is lines[N-1]; text ending in a
// newline gives a last empty line, and empty text gives one empty line. Example: "a\r\nb\n" gives
// "a", "b", "".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        // When no LF is left, end is npos and substr takes the rest of the text.
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// A refusal the look-ahead found is told with its game time; a line's own has none.
bool foundLater(const CheckFinding& finding) {
    // compare(0, 8, ...) looks only at the first eight bytes, so a shorter text fails the test and
    // does not throw.
    return finding.text.compare(0, 8, "at time ") == 0 ||
           finding.text.find(" more times, the last at time ") != std::string::npos;
}

// Turns a 1-based line number into a 0-based span over the line's bytes; numbers below 1 go to the
// first line, and a number past the end gives an empty span. Example: number 3 with lines {"a",
// "bc"} gives {2, 0, 0}.
TextSpan wholeLine(const std::vector<std::string>& lines, int number) {
    const int index = number < 1 ? 0 : number - 1;
    const std::size_t length = static_cast<std::size_t>(index) < lines.size()
                                   ? lines[static_cast<std::size_t>(index)].size() : 0;
    return {index, 0, static_cast<int>(length)};
}

}  // namespace

// The runner's game is copied once here; each check later restores this copy, whatever earlier
// checks played.
LanguageService::LanguageService(ScenarioRunner& runner)
    : runner_(runner), start_(std::make_unique<GameSnapshot>(runner.snapshot())) {}

LanguageService::~LanguageService() = default;

void LanguageService::configure(const LanguageSettings& settings) {
    settings_ = settings;
    // Advance and defend change what the check finds, so the next query checks each open document
    // again under the new settings.
    for (auto& [path, document] : documents_) document.checked.reset();
}

void LanguageService::open(const fs::path& path, std::string text) {
    Document& document = documents_[path];
    // The lines are split before the text is moved into the document, because a moved-from string
    // has no value to rely on.
    document.lines = splitLines(text);
    document.text = std::move(text);
    // Both caches come from the old text, so both are dropped; the next query builds them again.
    document.checked.reset();
    document.slots.reset();
}

void LanguageService::close(const fs::path& path) { documents_.erase(path); }

const std::string* LanguageService::text(const fs::path& path) const {
    const auto found = documents_.find(path);
    return found == documents_.end() ? nullptr : &found->second.text;
}

// Walks up from the file's own folder, stopping before the root, and returns the parent of the
// first folder named fl_file. Example: /g/fl_file/sub/a.txt gives /g; /g/a.txt gives /g.
fs::path LanguageService::gameFolder(const fs::path& path) {
    for (fs::path folder = path.parent_path(); folder.has_relative_path();
         folder = folder.parent_path()) {
        if (folder.filename() == "fl_file") return folder.parent_path();
    }
    return path.parent_path();
}

LanguageService::Document* LanguageService::find(const fs::path& path) {
    const auto found = documents_.find(path);
    return found == documents_.end() ? nullptr : &found->second;
}

const LanguageService::Checked& LanguageService::check(const fs::path& path,
                                                       Document& document) {
    // A cached result is reused until open or configure clears it.
    if (document.checked) return *document.checked;
    // The scope object lives until check returns, so what folder_.prepare gives for the document's
    // game folder holds for the whole run.
    const FolderScope scope(folder_.prepare(gameFolder(path)));
    // Every check starts from the game saved at construction, not from where the last check left
    // the runner.
    runner_.restore(*start_);
    HostSession& host = hostSession();
    host.defendAfter = settings_.defend;
    Checked checked;
    std::istringstream in(document.text);
    // Messages are kept only for a look-ahead of at most kMostTicksTimed ticks. Example: an
    // advance of 10000 keeps them and fills firings; 2000000 keeps only counts, so there are no
    // firing times and no inlay hints.
    const CheckSettings settings{false, settings_.advance, settings_.advance <= kMostTicksTimed};
    runCheck(runner_, in, path.filename().u8string(), settings, [&](const CheckFinding& found) {
        // Only a refusal of a line the document itself holds, with no path through loaded files
        // and not found later by the look-ahead, marks that line as refused. Every finding, of any
        // kind, is kept for diagnostics.
        if (found.kind == CheckFinding::Kind::refused && found.path.empty() && !foundLater(found)) {
            checked.refused.push_back(found.line);
        }
        checked.findings.push_back(found);
    });
    if (settings.keepMessages) {
        // For each timeline row, keeps up to kTimesShown times, skipping a mark whose time equals
        // the last kept one. Example: marks at 10, 10, 20, 30, 40 give 10, 20, 30.
        for (const TimelineRow& row : gatherTimeline(host).rows) {
            std::vector<long long>& times = checked.firings[row.name];
            for (const TimelineMark& mark : row.marks) {
                if (times.size() == kTimesShown) break;
                if (times.empty() || times.back() != mark.time) times.push_back(mark.time);
            }
        }
    }
    // The result stays cached until open or configure resets it.
    document.checked = std::move(checked);
    return *document.checked;
}

const std::vector<SlotLine>& LanguageService::slots(const fs::path& path, Document& document) {
    // Slot lines are built once per text, from the lines and the check's refused lines; check runs
    // first so those refused lines are filled.
    if (!document.slots) {
        const Checked& checked = check(path, document);
        const FolderScope scope(gameFolder(path));
        document.slots = slotLines(document.lines, checked.refused);
    }
    return *document.slots;
}

std::vector<Diagnostic> LanguageService::diagnostics(const fs::path& path) {
    Document* document = find(path);
    // A document that was never opened gets no diagnostics and is not checked.
    if (document == nullptr) return {};
    std::vector<Diagnostic> diagnostics;
    for (const CheckFinding& found : check(path, *document).findings) {
        using Kind = CheckFinding::Kind;
        // A finding reached through loaded files is placed on the document's line that began its
        // path; any other finding is placed on its own line.
        const int number = found.path.empty() ? found.line : found.path.front().number;
        if (found.kind == Kind::hint) {
            // A hint follows its refusal.
            if (!diagnostics.empty()) diagnostics.back().message += "\nhint: " + found.text;
            continue;
        }
        Diagnostic diagnostic;
        diagnostic.span = wholeLine(document->lines, number);
        diagnostic.error = found.kind != Kind::warning;
        // The code is the typed text after its first blank; with no blank, find gives npos, npos +
        // 1 wraps to 0, and the whole text is used. Example: typed "a b" gives "b".
        if (!diagnostic.error) diagnostic.code = found.typed.substr(found.typed.find(' ') + 1);
        // A refusal reached through loaded files takes the last line that findingLines gives for
        // it.
        diagnostic.message = found.path.empty() || found.kind == Kind::warning
                                 ? found.text
                                 : findingLines("", found).back();
        // A warning from a loaded file names the file and line at the deepest end of its path.
        if (found.kind == Kind::warning && !found.path.empty()) {
            diagnostic.message = found.path.back().file + ":" +
                                 std::to_string(found.path.back().number) + ": " + found.text;
        }
        // Each step of the path becomes a related place: the 1-based line becomes 0-based, and the
        // span covers the text typed there.
        for (const FileLine& line : found.path) {
            diagnostic.related.push_back(
                {line.file, {line.number - 1, 0, static_cast<int>(line.typed.size())}});
        }
        diagnostics.push_back(std::move(diagnostic));
    }
    return diagnostics;
}

// Records, for "evnt" and for each "time X" with a one-character X, the last line that is not
// refused. The hint goes at the end of that line and lists the first firing times gathered for
// that timeline row.
std::vector<InlayHint> LanguageService::inlayHints(const fs::path& path) {
    Document* document = find(path);
    if (document == nullptr) return {};
    const Checked& checked = check(path, *document);
    // The last line of each timer that the module took sets it up as the game goes on.
    std::map<std::string, int> lastLine;
    for (std::size_t i = 0; i < document->lines.size(); ++i) {
        const std::vector<LineWord> words = lineWords(document->lines[i]);
        if (words.empty()) continue;
        const int number = static_cast<int>(i) + 1;
        // A refused line set up nothing in the game, so it gets no hint.
        if (std::find(checked.refused.begin(), checked.refused.end(), number) !=
            checked.refused.end()) {
            continue;
        }
        if (words[0].text == "evnt") lastLine["evnt"] = number;
        if (words[0].text == "time" && words.size() > 1 && words[1].text.size() == 1) {
            lastLine["time " + words[1].text] = number;
        }
    }
    std::vector<InlayHint> hints;
    for (const auto& [row, number] : lastLine) {
        const auto firings = checked.firings.find(row);
        if (firings == checked.firings.end() || firings->second.empty()) continue;
        std::string label = "fires at";
        for (const long long time : firings->second) {
            // The first time follows "at", which ends in 't', so it gets a blank; each later one
            // follows a digit and gets a comma. Example: times 5 and 12 give "fires at 5, 12".
            label += (label.back() == 't' ? " " : ", ") + std::to_string(time);
        }
        // Gathering stops at kTimesShown times, so a list that reaches that count ends in ", ...".
        if (firings->second.size() == kTimesShown) label += ", ...";
        const std::string& line = document->lines[static_cast<std::size_t>(number - 1)];
        hints.push_back({number - 1, static_cast<int>(line.size()), label});
    }
    return hints;
}

}  // namespace sim
