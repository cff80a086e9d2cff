/*
 * Checks how reports reach the simulated host's log through the global message stream: one message
 * per report at the default position with its own sound, the recipient a writer set, and an
 * out-of-memory report that must arrive without allocating, even from a bad stream, and leave a
 * half-written message alone. It also pins parseUnsigned to the 32-bit unsigned conversion,
 * including where the cursor stops and when it reports, and checks how findAIPlayer picks a
 * computer player. The fixture resets the session and the stream before each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "message/qv_ostream.h"
#include "message/report.h"
#include "tests/support/alloc_counter.h"
#include "tests/unit/message/logged_messages.h"

namespace {

// Regular reports land at -32,-32 with recipient -1; only the text and sound differ.
sim::LoggedMessage defaultMessage(const std::string& text, int sound) {
    return positionMessage(-32, -32, text, -1, sound);
}

// The only report here with sound 52; the others use 158.
const sim::LoggedMessage invalidParameterList =
    defaultMessage("Format error: Invalid parameter list", 52);

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::hostSession().reset(1);
        // A test may have left the global stream bad, or with fields set that a dropped
        // report never consumed.
        messageStream.clear();
        auto& buffer = *messageStream.rdbuf();
        // Sends the next message to a position again, with no sound and recipient -1, the defaults
        // defaultMessage expects.
        buffer.currentTarget = &buffer.positionTarget;
        buffer.sound = 0;
        buffer.recipient = -1;
    }

    Messages& messages = sim::hostSession().messages;
};

TEST_F(ReportTest, EachReportIsOneMessageWithItsOwnSound) {
    reportInvalidParameterList();
    reportInvalidParameter();
    reportOffsetOverflow();
    reportLossOfModuleIntegrity();
    report(category::filesystem, reportText::fileAlreadyRead);
    EXPECT_EQ(messages, (Messages{invalidParameterList,
                                  defaultMessage("Logic error: Invalid parameter", 158),
                                  defaultMessage("Internal error: Offset overflow", 158),
                                  defaultMessage("Internal error: Loss of module integrity", 158),
                                  defaultMessage("Filesystem error: File already read", 158)}));
}

TEST_F(ReportTest, ReportKeepsTheRecipientAWriterSet) {
    messageStream.rdbuf()->recipient = 2;
    report(category::logic, reportText::noAIPlayer);
    EXPECT_EQ(messages, Messages{positionMessage(-32, -32, "Logic error: No AI player available",
                                                 2, 158)});
}

TEST_F(ReportTest, OutOfMemoryReachesTheHostWhenTheStreamIsBad) {
    // Sixty characters are pending, then a write needs an allocation that Armed(1) makes fail, and
    // the stream goes bad.
    messageStream << std::string(60, 'a').c_str();
    {
        allocCounter::Armed armed(1);
        messageStream << "b";
    }
    ASSERT_TRUE(messageStream.bad());

    const std::bad_alloc failure;
    {
        // Neither report may allocate, as the zero count afterwards checks. The invalid-parameter
        // report is lost with the bad stream, as are the pending characters, so only the
        // out-of-memory message arrives, at -1,-1 with sound 32.
        allocCounter::Armed armed;
        reportInvalidParameter();
        reportOutOfMemory(failure);
    }
    EXPECT_EQ(allocCounter::allocations(), 0u);
    EXPECT_EQ(messages, Messages{positionMessage(
                            -1, -1, std::string("Out of memory: ") + failure.what(), -1, 32)});
}

TEST_F(ReportTest, OutOfMemoryLeavesAHalfWrittenMessageAlone) {
    messageStream.rdbuf()->sound = 162;
    messageStream << "Enemy reinforcements ";
    // The out-of-memory report goes out as its own message and keeps the pending text and sound
    // 162, so the finished line arrives second.
    reportOutOfMemory(std::bad_alloc());
    messageStream << "have arrived" << std::flush;
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], defaultMessage("Enemy reinforcements have arrived", 162));
}

TEST_F(ReportTest, OutOfMemoryCutsALongDescriptionToItsBuffer) {
    const std::string description(100, 'd');
    reportOutOfMemory(std::runtime_error(description));
    ASSERT_EQ(messages.size(), 1u);
    // Cut to 63 characters: the 15 of "Out of memory: " and the first 48 of the 100 d's.
    EXPECT_EQ(messages[0].text, ("Out of memory: " + description).substr(0, 63));
}

struct ParseCase {
    const char* text;
    bool read;
    std::uint32_t value;
    std::size_t consumed;  // characters the cursor moves on success
};

void PrintTo(const ParseCase& parseCase, std::ostream* out) {
    *out << '"' << parseCase.text << '"';
}

class ParseUnsignedTest : public ReportTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseUnsignedTest, ReadsLikeThe32BitConversion) {
    const ParseCase& expected = GetParam();
    const char* cursor = expected.text;
    // Starting at 12345 shows every failure still writes: 0 when no number is read, 4294967295
    // when one overflows.
    std::uint32_t value = 12345;

    EXPECT_EQ(parseUnsigned(&cursor, value), expected.read);
    EXPECT_EQ(value, expected.value);
    // On failure the cursor stays put; on success it moves past leading blanks, the sign and the
    // digits, but not trailing characters.
    EXPECT_EQ(cursor, expected.text + (expected.read ? expected.consumed : 0));
    // Each failure reports the invalid parameter list once; a success reports nothing.
    EXPECT_EQ(messages, expected.read ? Messages{} : Messages{invalidParameterList});
}

// As in strtoul at 32 bits: base 10 only, so "0x10" stops after the 0; a minus wraps, "-1" to
// 4294967295 and "-4294967295" to 1; a magnitude past 4294967295 fails. The sign must sit directly
// before a digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseUnsignedTest,
    ::testing::Values(ParseCase{"0", true, 0, 1}, ParseCase{"42", true, 42, 2},
                      ParseCase{"5 ", true, 5, 1}, ParseCase{"  7", true, 7, 3},
                      ParseCase{"\t8x", true, 8, 2}, ParseCase{"+5", true, 5, 2},
                      ParseCase{"007", true, 7, 3}, ParseCase{"0x10", true, 0, 1},
                      ParseCase{"-1", true, 4294967295u, 2}, ParseCase{"-0", true, 0, 2},
                      ParseCase{"4294967295", true, 4294967295u, 10},
                      ParseCase{"-4294967295", true, 1, 11},
                      ParseCase{"4294967296", false, 4294967295u, 0},
                      ParseCase{"-4294967296", false, 4294967295u, 0},
                      ParseCase{"18446744073709551615", false, 4294967295u, 0},
                      ParseCase{"-18446744073709551615", false, 4294967295u, 0},
                      ParseCase{"99999999999999999999999", false, 4294967295u, 0},
                      ParseCase{"abc", false, 0, 0}, ParseCase{"", false, 0, 0},
                      ParseCase{" ", false, 0, 0}, ParseCase{"-", false, 0, 0},
                      ParseCase{"+ 5", false, 0, 0}, ParseCase{"--5", false, 0, 0}));

TEST_F(ReportTest, ParseUnsignedReadsASequenceOfNumbers) {
    const char* const text = "12 34";
    const char* cursor = text;
    std::uint32_t value = 0;

    ASSERT_TRUE(parseUnsigned(&cursor, value));
    EXPECT_EQ(value, 12u);
    EXPECT_EQ(cursor, text + 2);
    ASSERT_TRUE(parseUnsigned(&cursor, value));
    EXPECT_EQ(value, 34u);
    EXPECT_EQ(cursor, text + std::strlen(text));
    // The second read took the blank before 34 with it, so only the terminator remains and the
    // third read fails without moving the cursor.
    EXPECT_FALSE(parseUnsigned(&cursor, value));
    EXPECT_EQ(cursor, text + std::strlen(text));
    EXPECT_EQ(messages, Messages{invalidParameterList});
}

TEST_F(ReportTest, FindAIPlayerFindsTheLowestComputerPlayer) {
    // true marks a human, so the lowest computer player is index 2.
    sim::hostSession().world.setPlayers({true, true, false, false});
    std::uint32_t player = 99;
    EXPECT_TRUE(findAIPlayer(player));
    EXPECT_EQ(player, 2u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReportTest, FindAIPlayerReportsAGameOfHumans) {
    for (const std::vector<bool>& humans : {std::vector<bool>{true, true}, std::vector<bool>{}}) {
        messages.clear();
        sim::hostSession().world.setPlayers(humans);
        std::uint32_t player = 99;
        EXPECT_FALSE(findAIPlayer(player));
        EXPECT_EQ(messages, Messages{defaultMessage("Logic error: No AI player available", 158)});
    }
}

// A host that answers more players than its table holds (or fewer than none) leads the search
// no further than the table's 8 entries.
TEST_F(ReportTest, FindAIPlayerStaysInTheHostsTable) {
    for (int answered : {100, -5}) {
        messages.clear();
        sim::hostSession().world.setPlayers(std::vector<bool>(8, true));
        // Set after the table of 8 humans, this count disagrees with it in both directions; the
        // search still finds none and reports once.
        sim::hostSession().world.playerCount = answered;
        std::uint32_t player = 99;
        EXPECT_FALSE(findAIPlayer(player)) << answered;
        EXPECT_EQ(messages, Messages{defaultMessage("Logic error: No AI player available", 158)});
    }
}

}  // namespace
