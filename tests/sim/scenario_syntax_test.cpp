/*
 * Tests the word parsers of the scenario language: a :chat directive split into player and text,
 * whole decimal numbers within a range, kind:number handles, hex bytes, and file paths kept under
 * the command directory. Each parser refuses bad input by throwing sim::ScenarioError.
 */
#include "sim/scenario/scenario_syntax.h"

#include <gtest/gtest.h>

#include "sim/text/scenario_error.h"
#include "sim/scenario/scenario_files.h"

namespace {

struct ChatCase {
    // It starts with the blank that separates it from the directive word.
    const char* rest;  // what follows ":chat"
    int player;
    std::string text;
};

TEST(ChatDirective, TextIsEverythingAfterTheOneBlankThatFollowsThePlayer) {
    // After the player number exactly one blank is eaten and the rest is kept as written, trailing
    // blanks included; only text wholly in double quotes is unescaped, so \t, \x20, \r and \n
    // become their characters and "" gives empty text.
    const ChatCase cases[] = {
        {" 1 version", 1, "version"},
        {" 0", 0, ""},
        {" 0 ", 0, ""},
        {" 3   grp 0 LP3  ", 3, "  grp 0 LP3  "},
        {" -1 noop", -1, "noop"},
        {" 8 x", 8, "x"},
        {" 0 \"grp\\t0\\x20LP3\\r\\n\"", 0, "grp\t0 LP3\r\n"},
        {" 0 \"\"", 0, ""},
        {" 0 say \"hi\"", 0, "say \"hi\""},  // not quoted as a whole: taken as written
    };
    for (const ChatCase& c : cases) {
        const sim::ChatDirective chat = sim::parseChatDirective(c.rest);
        EXPECT_EQ(chat.player, c.player) << c.rest;
        EXPECT_EQ(chat.text, c.text) << c.rest;
    }
}

TEST(ChatDirective, RefusesAMissingOrBadPlayerAndABadQuotedText) {
    // Refused: no player, a player with letters or too many digits, an unclosed quote, the unknown
    // escape \q and the escape \x00.
    const char* const bad[] = {"", " ", " x hello", " 1x hello", " 99999999999 a",
                               " 0 \"open", " 0 \"a\\q\"", " 0 \"\\x00\""};
    for (const char* rest : bad) {
        EXPECT_THROW(sim::parseChatDirective(rest), sim::ScenarioError) << rest;
    }
}

// Only plain digits with an optional minus are taken, inside the inclusive bounds: 11 and -11 fall
// outside -10 to 10, and a 20-digit word is refused rather than wrapped.
TEST(ScenarioNumbers, WholeDecimalWordsWithinTheirRange) {
    EXPECT_EQ(sim::parseNumber("0", 0, 10), 0);
    EXPECT_EQ(sim::parseNumber("-5", -10, 10), -5);
    EXPECT_EQ(sim::parseNumber("4294967295", 0, 4294967295LL), 4294967295LL);
    const char* const bad[] = {"", "-", "+1", "1x", "0x10", " 1", "11", "-11",
                               "99999999999999999999"};
    for (const char* word : bad) {
        EXPECT_THROW(sim::parseNumber(word, -10, 10), sim::ScenarioError) << word;
    }
}

// The kind before the colon must be the one asked for, and the number after it must be present and
// above zero.
TEST(ScenarioHandles, NeedTheirKindAndANumberAboveZero) {
    EXPECT_EQ(sim::parseHandle("trigger:12", "trigger"), 12);
    EXPECT_THROW(sim::parseHandle("unit:12", "trigger"), sim::ScenarioError);
    EXPECT_THROW(sim::parseHandle("trigger:0", "trigger"), sim::ScenarioError);
    EXPECT_THROW(sim::parseHandle("trigger:", "trigger"), sim::ScenarioError);
}

// Hex digits are paired across the words however they are grouped and in either case; an odd digit
// count or a non-hex digit is refused.
TEST(ScenarioHexBytes, PairsOfDigitsInAnyGrouping) {
    EXPECT_EQ(sim::parseHexBytes({"41", "4243", "fF"}),
              (std::vector<unsigned char>{0x41, 0x42, 0x43, 0xff}));
    EXPECT_THROW(sim::parseHexBytes({"4"}), sim::ScenarioError);
    EXPECT_THROW(sim::parseHexBytes({"4g"}), sim::ScenarioError);
}

TEST(ScenarioPaths, StayUnderTheCommandDirectory) {
    // Backslashes become forward slashes, and blanks inside a name are kept.
    EXPECT_EQ(sim::scenarioPath("fl_file\\sub\\a b.txt").generic_string(), "fl_file/sub/a b.txt");
    // Empty, absolute, and any path that climbs out through .. with either separator are all
    // refused.
    EXPECT_THROW(sim::scenarioPath(""), sim::ScenarioError);
    EXPECT_THROW(sim::scenarioPath("/etc/passwd"), sim::ScenarioError);
    EXPECT_THROW(sim::scenarioPath("fl_file/../../x.txt"), sim::ScenarioError);
    EXPECT_THROW(sim::scenarioPath("..\\x.txt"), sim::ScenarioError);
}

}  // namespace
