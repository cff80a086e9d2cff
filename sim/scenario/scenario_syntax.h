// The small pieces of the scenario language: words, numbers, handles, the `:chat` form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/views/unit_listing.h"

namespace sim {

// A blank is a space or a tab.
bool isBlank(char c);
std::string_view trimBlanks(std::string_view text);

// Words separated by blanks.
std::vector<std::string> splitWords(std::string_view text);

// A whole word as a decimal number between min and max; throws ScenarioError otherwise.
long long parseNumber(std::string_view word, long long min, long long max);

// "unit:N", "trigger:N": the handle number; throws ScenarioError for another form.
int parseHandle(std::string_view word, std::string_view kind);

struct ChatDirective {
    int player = 0;
    std::string text;
};

// What follows ":chat": blanks, the player, then one blank and the text exactly as written,
// or the text as a double-quoted literal with C escapes. Throws ScenarioError.
ChatDirective parseChatDirective(std::string_view rest);

// Bytes written as hex digit pairs, e.g. "41" or "4142"; throws ScenarioError.
std::vector<unsigned char> parseHexBytes(const std::vector<std::string>& words);

// The words after ":show units": an owner, a category (vehicles, structures, beacons), or both
// in either order; the listing then names the kinds and counts. Throws ScenarioError.
UnitListing parseUnitListing(const std::vector<std::string>& words);

}  // namespace sim
