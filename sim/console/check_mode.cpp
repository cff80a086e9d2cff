#include "sim/console/check_mode.h"

#include <filesystem>
#include <string_view>

#include "sim/console/look_ahead.h"
#include "sim/console/timer_lines.h"
#include "sim/scenario/line_source.h"
#include "sim/scenario/scenario_runner.h"
#include "sim/text/c_string.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

// Lines of command files run as `load` runs them, without the player-0 permission check.
constexpr int kCommandFilePlayer = -1;

// Windows editors may start a UTF-8 file with this mark; load takes it off the first line only.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text as the terminal should show it: control bytes escaped, and a byte-order mark, which
// shows as nothing, too.
std::string visible(std::string_view text) {
    std::string shown = showControls(text);
    for (std::size_t at; (at = shown.find(kByteOrderMark)) != std::string::npos;) {
        shown.replace(at, kByteOrderMark.size(), "\\xef\\xbb\\xbf");
    }
    return shown;
}

// Windows-1252's characters of the bytes 0x80 to 0x9F (the five it leaves out stay controls).
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

void appendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The bytes as a Western Windows (code page 1252) reads them, written in UTF-8 for the terminal.
std::string asWindows1252(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        appendUtf8(text, b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char32_t(b));
    }
    return text;
}

// Whether the text holds a character beyond ASCII written in UTF-8 (two to four bytes each).
bool holdsUtf8(std::string_view text) {
    bool beyondAscii = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        beyondAscii = beyondAscii || length > 1;
        i += length;
    }
    return beyondAscii;
}

// The warnings of the file's own encoding: a byte-order mark inside the file, which the game
// keeps as part of the line (and so refuses it, as likely as not); and, for a line the module
// took, a `file` or `load` name in UTF-8, which the game reads in its code page and so names
// another file.
std::vector<std::pair<std::string, std::string>> encodingWarnings(const std::string& line,
                                                                  bool taken) {
    std::vector<std::pair<std::string, std::string>> warnings;
    if (line.find(kByteOrderMark) != std::string::npos) {
        warnings.push_back({"byte-order-mark",
                            "a byte-order mark (\\xef\\xbb\\xbf) inside the file: the game keeps it "
                            "as part of the line; only the file's first line may start with it"});
    }
    const std::size_t blank = line.find(' ');
    const std::string command = line.substr(0, blank);
    const std::string name = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (taken && (command == "file" || command == "load") && holdsUtf8(name)) {
        warnings.push_back({"utf8-name",
                            "the game reads \"" + name + "\" in its code page: on a Western "
                            "Windows " + command + " names fl_file\\" + asWindows1252(name) +
                            ".txt; save the command file as ANSI for fl_file\\" + name + ".txt"});
    }
    return warnings;
}

}  // namespace

bool isScenarioFile(const std::string& fileName) {
    return std::filesystem::path(fileName).extension() == ".kscn";
}

std::vector<std::string> findingLines(const std::string& fileName, const CheckFinding& finding) {
    // The file's own text may hold control bytes, which a terminal would act on.
    const auto place = [&](const FileLine& line) {
        return (line.file.empty() ? fileName : line.file) + ":" + std::to_string(line.number) +
               ": ";
    };
    std::vector<std::string> lines;
    if (finding.path.empty()) {
        lines.push_back(place({"", finding.line, ""}) + visible(finding.typed) + ": " +
                        visible(finding.text));
        return lines;
    }
    if (finding.kind != CheckFinding::Kind::hint) {
        for (auto load = finding.path.begin(); load + 1 != finding.path.end(); ++load) {
            lines.push_back(place(*load) + visible(load->typed));
        }
    }
    lines.push_back(place(finding.path.back()) + visible(finding.typed) + ": " +
                    visible(finding.text));
    return lines;
}

std::string findingText(const std::string& fileName, const CheckFinding& finding) {
    std::string text;
    for (const std::string& line : findingLines(fileName, finding)) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

int runCheck(ScenarioRunner& runner, std::istream& in, const std::string& fileName,
             const CheckSettings& settings, const std::function<void(const CheckFinding&)>& found) {
    using Kind = CheckFinding::Kind;
    const bool scenario = isScenarioFile(fileName);
    const TextMark mark = takeTextMark(in);
    if (mark == TextMark::utf16) {
        found({Kind::wrongScenario, 1, "encoding", kUtf16Refusal, {}});
        return 1;
    }
    StreamLineSource lines(in);
    if (!scenario) runner.handle(":init", lines);

    bool refused = false;
    bool warned = false;
    TimerLines timers;
    std::string line;
    while (lines.next(line, false)) {
        const int number = lines.lineNumber();
        try {
            if (scenario) {
                runner.handle(line, lines);
            } else {
                runner.typeChat(line, kCommandFilePlayer, number == 1 && mark == TextMark::utf8);
            }
        } catch (const ScenarioError& error) {
            found({Kind::wrongScenario, number, line, error.what(), {}});
            return 1;
        }
        for (const ScenarioRunner::ReportedRefusal& refusal : runner.lastReports()) {
            found({Kind::refused, number, line, refusal.report, {}});
            if (!refusal.hint.empty()) found({Kind::hint, number, "hint", refusal.hint, {}});
            refused = true;
        }
        timers.ran(line, number, !runner.lastReports().empty());
        for (const std::string& warning : runner.lastWarnings()) {
            found({Kind::warning, number, "warning " + warning.substr(0, warning.find(':')),
                   warning.substr(warning.find(':') + 2), {}});
            warned = true;
        }
        if (!scenario) {
            for (const auto& [code, text] : encodingWarnings(line, runner.lastReports().empty())) {
                found({Kind::warning, number, "warning " + code, text, {}});
                warned = true;
            }
        }
    }
    if (settings.advance > 0) {
        const LookAheadOutcome later = lookAhead(runner, lines, timers, settings, found);
        refused = refused || later.refused;
        warned = warned || later.warned;
    }
    return refused || (settings.strict && warned) ? 1 : 0;
}

}  // namespace sim
