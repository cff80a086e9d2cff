// The language service of command files: what an editor shows as the player writes one
// (diagnostics, hover, completion, definitions and references, the outline, mends of refused
// lines, the game times of timers), all of it from what the simulator knows already: the check
// with its hints and warnings and its look-ahead, the help table, the completion of the console.
// It knows nothing of the protocol that carries its answers (see lsp_server.h).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/console/check_mode.h"
#include "sim/language/check_folder.h"
#include "sim/language/command_slots.h"

namespace sim {

class ScenarioRunner;
struct GameSnapshot;

// Lines counted from 0, columns in bytes from 0.
struct TextSpan {
    int line = 0;
    int start = 0;
    int end = 0;
};

// A span of a file: empty `file` is the document itself, else a path relative to the
// document's game folder ("fl_file/wave.txt").
struct FileSpan {
    std::string file;
    TextSpan span;
};

struct Diagnostic {
    TextSpan span;
    bool error = true;  // a refusal; else a warning
    std::string code;   // a warning's code
    std::string message;
    std::vector<FileSpan> related;  // the lines down to a loaded file's line it is about
};

struct Hover {
    TextSpan span;
    std::string markdown;
};

struct Completion {
    std::string label;
    std::string detail;
    std::string insert;  // the label, with a blank after it where the line cannot end there
};

struct OutlineEntry {
    enum class Kind { group, location, timer, event, load };
    Kind kind;
    std::string name;    // the line as typed
    std::string detail;  // what it sets: "group definition 0", ...
    TextSpan span;
};

struct Mend {
    std::string title;
    TextSpan span;  // the whole line
    std::string text;
};

struct InlayHint {
    int line = 0;
    int column = 0;
    std::string label;
};

struct LanguageSettings {
    long long advance = 10000;  // the ticks the check plays on after the file
    long long defend = 0;       // the defence assumed: a fight group's units go T ticks after
};

class LanguageService {
public:
    // `runner` has its module attached; the service starts each check from the game as it is now.
    explicit LanguageService(ScenarioRunner& runner);
    ~LanguageService();

    void configure(const LanguageSettings& settings);
    const LanguageSettings& settings() const { return settings_; }

    // A document, by its path on disk (it need not exist), with its text as the editor holds it.
    void open(const std::filesystem::path& path, std::string text);
    void close(const std::filesystem::path& path);
    // The text of an open document, or null.
    const std::string* text(const std::filesystem::path& path) const;
    // The game folder of a document: the folder above the fl_file/ it is in, else its own.
    static std::filesystem::path gameFolder(const std::filesystem::path& path);

    std::vector<Diagnostic> diagnostics(const std::filesystem::path& path);
    std::optional<Hover> hover(const std::filesystem::path& path, int line, int column);
    std::vector<Completion> completions(const std::filesystem::path& path, int line, int column);
    std::vector<FileSpan> definition(const std::filesystem::path& path, int line, int column);
    std::vector<FileSpan> references(const std::filesystem::path& path, int line, int column);
    std::vector<OutlineEntry> outline(const std::filesystem::path& path);
    std::vector<Mend> mends(const std::filesystem::path& path, int firstLine, int lastLine);
    std::vector<InlayHint> inlayHints(const std::filesystem::path& path);

private:
    // What the check of a document's text found, kept until the text changes.
    struct Checked {
        std::vector<CheckFinding> findings;
        std::vector<int> refused;  // the lines (1-based) that drew a report
        std::map<std::string, std::vector<long long>> firings;  // by timeline row: first times
    };
    struct Document {
        std::string text;
        std::vector<std::string> lines;
        std::optional<Checked> checked;
        std::optional<std::vector<SlotLine>> slots;
    };

    Document* find(const std::filesystem::path& path);
    const Checked& check(const std::filesystem::path& path, Document& document);
    const std::vector<SlotLine>& slots(const std::filesystem::path& path, Document& document);
    // The slot named at a place of the document, with the document's slot lines.
    const SlotLine* slotLineAt(Document& document, const std::filesystem::path& path, int line,
                               int column, SlotUse& use);

    ScenarioRunner& runner_;
    std::unique_ptr<GameSnapshot> start_;
    LanguageSettings settings_;
    CheckFolder folder_;
    std::map<std::filesystem::path, Document> documents_;
};

}  // namespace sim
