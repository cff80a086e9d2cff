// The damage rows of tests/support/damaged_saved_games.txt, read and done to a sound saved game,
// with the refusal they meet.
#pragma once

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct SavedGameDamage {
    std::string line;  // the words the damaged line starts with
    std::size_t word = 0;
    std::string value;
    std::string report;  // the refusal after "damaged at line N: "
};

inline std::vector<SavedGameDamage> readSavedGameDamages(const std::string& tablePath) {
    std::vector<SavedGameDamage> rows;
    std::ifstream table(tablePath);
    for (std::string text; std::getline(table, text);) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        SavedGameDamage row;
        std::string word;
        std::getline(fields, row.line, '|');
        std::getline(fields, word, '|');
        std::getline(fields, row.value, '|');
        std::getline(fields, row.report);
        row.word = std::stoul(word);
        rows.push_back(row);
    }
    return rows;
}

// Where the first line of the text that starts with `start` and a blank begins.
inline std::size_t lineStarting(const std::string& text, const std::string& start) {
    return text.find("\n" + start + " ") + 1;
}

// The text with word `index` of its first line that starts with `start` and a blank set to `word`.
inline std::string withWord(std::string text, const std::string& start, std::size_t index,
                            const std::string& word) {
    std::size_t begin = lineStarting(text, start);
    for (std::size_t i = 0; i < index; ++i) begin = text.find(' ', begin) + 1;
    const std::size_t end = text.find_first_of(" \n", begin);
    return text.replace(begin, end - begin, word);
}

inline std::string damaged(const std::string& saved, const SavedGameDamage& damage) {
    return withWord(saved, damage.line, damage.word, damage.value);
}

// The refusal of the damaged game saved as `file` (or its start, where the range it names depends
// on the game).
inline std::string refusal(const std::string& saved, const SavedGameDamage& damage,
                           const std::string& file) {
    const std::size_t line = lineStarting(saved, damage.line);
    const long number = std::count(saved.begin(), saved.begin() + line, '\n') + 1;
    return "the saved game " + file + " is damaged at line " + std::to_string(number) + ": " +
           damage.report;
}

}  // namespace testing_support
