/*
 * Parses the small pieces of a scenario line: blank-separated words, range-checked decimal
 * numbers, "kind:N" handles, the text after :chat, hex byte pairs and the words after :show units.
 * Each parser reports a bad piece by throwing ScenarioError with a message that quotes it, so a
 * directive handler can call them in turn and let the runner add the file and line. Only spaces
 * and tabs count as blanks; any other whitespace stays part of a word.
 */
#include "sim/scenario/scenario_syntax.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>

#include "sim/text/c_string.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

// Any other character gives -1, which parseHexBytes refuses.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const char* const kUnitListingForm =
    "expected :show units [PLAYER] [vehicles|structures|beacons]";

// Singular and plural both map to one category; the lookup is case-sensitive.
std::optional<UnitCategory> categoryWord(const std::string& word) {
    static const std::map<std::string, UnitCategory> words = {
        {"vehicle", UnitCategory::vehicle},     {"vehicles", UnitCategory::vehicle},
        {"structure", UnitCategory::structure}, {"structures", UnitCategory::structure},
        {"beacon", UnitCategory::beacon},       {"beacons", UnitCategory::beacon},
    };
    const auto found = words.find(word);
    if (found == words.end()) return std::nullopt;
    return found->second;
}

}  // namespace

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Returns a view into the same text, so it must not outlive it.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Runs of blanks and leading or trailing blanks give no empty words: "  a\tb " gives {"a", "b"}.
std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

long long parseNumber(std::string_view word, long long min, long long max) {
    const std::string text(word);
    // Only a digit, or '-' then a digit, may start the word, so "", "+5" and " 5" are refused,
    // although strtoll alone would accept a leading plus or whitespace.
    const bool wellFormed =
        !text.empty() &&
        (std::isdigit(static_cast<unsigned char>(text[0])) ||
         (text[0] == '-' && text.size() > 1 && std::isdigit(static_cast<unsigned char>(text[1]))));
    char* end = nullptr;
    // errno is cleared first so ERANGE can only come from this call; *end refuses trailing
    // characters such as "12x".
    errno = 0;
    const long long value = wellFormed ? std::strtoll(text.c_str(), &end, 10) : 0;
    if (!wellFormed || *end != '\0' || errno == ERANGE) {
        throw ScenarioError("bad number \"" + text + "\"");
    }
    // Checked after parsing: "-1" with min 0 gives "number -1 is out of range 0 to ...".
    if (value < min || value > max) {
        throw ScenarioError("number " + text + " is out of range " + std::to_string(min) + " to " +
                            std::to_string(max));
    }
    return value;
}

// parseHandle("unit:7", "unit") gives 7; "unit:0" fails the minimum of 1, and "trigger:7" fails
// the prefix check.
int parseHandle(std::string_view word, std::string_view kind) {
    const std::string prefix = std::string(kind) + ":";
    if (word.substr(0, prefix.size()) != prefix) {
        throw ScenarioError("expected " + prefix + "N, not \"" + std::string(word) + "\"");
    }
    return static_cast<int>(parseNumber(word.substr(prefix.size()), 1, 2147483647));
}

ChatDirective parseChatDirective(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size() && isBlank(rest[i])) ++i;
    const std::size_t start = i;
    while (i < rest.size() && !isBlank(rest[i])) ++i;
    if (i == start) throw ScenarioError(":chat needs a player number");
    ChatDirective chat;
    chat.player = static_cast<int>(parseNumber(rest.substr(start, i - start), -2147483647 - 1,
                                               2147483647));
    // Exactly one blank separates the player from the text; all the rest is the text.
    const std::string_view text = i < rest.size() ? rest.substr(i + 1) : std::string_view();
    // For rest " 1  hi", the player is 1 and the text is " hi", keeping the second blank. A text
    // starting with a double quote is unescaped; any other text, even empty, is taken as written.
    if (!text.empty() && text.front() == '"') {
        std::string error;
        if (!unquoteCString(text, chat.text, error)) throw ScenarioError(error);
    } else {
        chat.text = std::string(text);
    }
    return chat;
}

std::vector<unsigned char> parseHexBytes(const std::vector<std::string>& words) {
    std::vector<unsigned char> bytes;
    for (const std::string& word : words) {
        // Two characters per byte, and words are joined: {"41", "4243"} gives 0x41 0x42 0x43. An
        // odd-length word such as "414" fails because its last low digit is -1.
        for (std::size_t i = 0; i < word.size(); i += 2) {
            const int high = hexDigit(word[i]);
            const int low = i + 1 < word.size() ? hexDigit(word[i + 1]) : -1;
            if (high < 0 || low < 0) {
                throw ScenarioError("bad hex bytes \"" + word + "\"");
            }
            bytes.push_back(static_cast<unsigned char>(high * 16 + low));
        }
    }
    return bytes;
}

// At most two words: a category word or a number from -1 to kPlayerSlots - 1, each at most once,
// in either order. "structures 2" gives owner 2 and structures; "2 3" fails on the second owner.
// kindsAndCount is set even for an empty list.
UnitListing parseUnitListing(const std::vector<std::string>& words) {
    UnitListing listing;
    listing.kindsAndCount = true;
    if (words.size() > 2) throw ScenarioError(kUnitListingForm);
    for (const std::string& word : words) {
        if (const std::optional<UnitCategory> category = categoryWord(word)) {
            if (listing.category) throw ScenarioError(kUnitListingForm);
            listing.category = category;
            continue;
        }
        if (listing.owner) throw ScenarioError(kUnitListingForm);
        try {
            listing.owner = static_cast<int>(parseNumber(word, -1, kPlayerSlots - 1));
        } catch (const ScenarioError&) {
            throw ScenarioError(std::string(kUnitListingForm) + ", not \"" + word + "\"");
        }
    }
    return listing;
}

}  // namespace sim
