/*
 * Works out what Tab offers from the words in front of the cursor. candidates picks the source by
 * how many words are typed and what they are: the command tables, the `:show` forms, the names
 * acting after a command, or the command folder's files. consoleCompletions keeps those that start
 * with the word. blankAfterCompletion checks the completed line against every form of its command
 * to decide on a trailing blank. File names are read from fl_file on each call, so files added
 * during a run are offered at once.
 */
#include "sim/console/console_completion.h"

#include <algorithm>
#include <filesystem>

#include "sim/scenario/command_help.h"
#include "sim/scenario/scenario_syntax.h"

namespace sim {

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    // An empty prefix matches every text, so Tab on an empty word offers every candidate.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> names(const std::vector<CommandHelp>& table) {
    std::vector<std::string> result;
    for (const CommandHelp& entry : table) result.push_back(entry.name);
    return result;
}

// The second word of each `:show` form: file, units, ...
std::vector<std::string> showTargets() {
    std::vector<std::string> targets;
    // A form made of `:show` alone gives no target.
    for (const CommandForm& form : findCommandHelp(":show")->forms) {
        const std::vector<std::string> words = splitWords(form.form);
        if (words.size() < 2) continue;
        // `:show file` has two forms.
        if (std::find(targets.begin(), targets.end(), words[1]) == targets.end()) {
            targets.push_back(words[1]);
        }
    }
    return targets;
}

// After `load`, `file` and `:show file`.
bool completesFileName(const std::vector<std::string>& words) {
    return (words.size() == 1 && (words[0] == "load" || words[0] == "file")) ||
           (words.size() == 2 && words[0] == ":show" && words[1] == "file");
}

std::vector<std::string> candidates(const std::vector<std::string>& words,
                                    const std::string& word) {
    // With nothing in front, a leading colon looks among the directives and anything else among
    // the chat commands: `:sh` finds directives, `gr` finds chat commands.
    if (words.empty()) return startsWith(word, ":") ? names(directives()) : names(chatCommands());
    if (completesFileName(words)) return commandFileNames();
    // Beyond the second word, only file names are completed and every other place gets nothing.
    if (words.size() != 1) return {};
    const std::string& command = words[0];
    const std::vector<std::string>& acting = namesActingAfter(command);
    if (!acting.empty()) return acting;
    if (command == ":show") return showTargets();
    if (command == ":help") {
        std::vector<std::string> all = names(chatCommands());
        for (const std::string& name : names(directives())) all.push_back(name);
        return all;
    }
    return {};
}

// A word of a form that is typed as it stands ("map" in `:show map FILE`), not filled in.
bool isLiteral(const std::string& formWord) {
    // Example: `map` and `:show` are literal, while `FILE` or `[N]` hold capitals or brackets and
    // stand for any typed word.
    return std::all_of(formWord.begin(), formWord.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || c == ':'; });
}

// True when `typed` is a whole line of `form`: its typed words agree and no required word is
// missing. A word in brackets may be left out; a last word ending in "..." takes any number.
bool endsForm(const std::vector<std::string>& typed, const char* form) {
    const std::vector<std::string> words = splitWords(form);
    // A last word such as `NAME...` (longer than the three dots) lets the typed line run past the
    // form's length.
    const bool endless = !words.empty() && words.back().size() > 3 &&
                         words.back().compare(words.back().size() - 3, 3, "...") == 0;
    if (typed.size() > words.size() && !endless) return false;
    std::size_t required = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // required ends as one past the last unbracketed word. Example: `:show map FILE` gives 3,
        // so a typed `:show map` (2 words) cannot end there.
        if (words[i].front() != '[') required = i + 1;
        if (i < typed.size() && isLiteral(words[i]) && words[i] != typed[i]) return false;
    }
    return typed.size() >= required;
}

bool lineMayEnd(const std::vector<std::string>& typed) {
    const CommandHelp* entry = findCommandHelp(typed.front());
    // A first word with no table entry counts as able to end the line, so it gets no blank.
    if (entry == nullptr) return true;
    return std::any_of(entry->forms.begin(), entry->forms.end(),
                       [&](const CommandForm& form) { return endsForm(typed, form.form); });
}

}  // namespace

bool blankAfterCompletion(const std::string& before, const std::string& word,
                          const std::string& match) {
    // No blank follows a file name, since the rest of the line is taken as the name.
    if (completesFileName(before)) return false;
    // A match equal to the typed word always gets a blank, so a second Tab moves on to the next
    // word.
    return match == word || !lineMayEnd(splitWords(before + match));
}

std::vector<std::string> consoleCompletions(const std::string& before, const std::string& word) {
    std::vector<std::string> matches;
    for (const std::string& candidate : candidates(splitWords(before), word)) {
        if (startsWith(candidate, word)) matches.push_back(candidate);
    }
    return matches;
}

bool completesFileName(const std::string& before) {
    return completesFileName(splitWords(before));
}

std::vector<std::string> commandFileNames() {
    namespace fs = std::filesystem;
    std::vector<std::string> result;
    std::error_code error;
    const fs::path folder = "fl_file";
    // Any error ends the walk quietly: a missing fl_file folder gives an empty list, and a failing
    // entry keeps what was found before it.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& path = it->path();
        if (path.extension() != ".txt" || !it->is_regular_file(error)) continue;
        // Example: fl_file/maps/north.txt becomes `maps/north` and then `maps\north`.
        std::string name = path.lexically_relative(folder).replace_extension().generic_string();
        if (name.find('.') != std::string::npos) continue;  // no command can name it
        std::replace(name.begin(), name.end(), '/', '\\');
        result.push_back(name);
    }
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace sim
