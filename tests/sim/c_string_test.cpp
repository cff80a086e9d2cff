#include "sim/text/c_string.h"

#include <gtest/gtest.h>

namespace {

struct Quoted {
    std::string text;
    std::string literal;
};

TEST(CString, QuotesEveryByteThatIsNotPlainPrintable) {
    const Quoted cases[] = {
        {"version", "\"version\""},
        {"", "\"\""},
        {"grp 0 LP3 ", "\"grp 0 LP3 \""},
        {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
        {"\n\r\t", "\"\\n\\r\\t\""},
        {std::string("\x01\x1f\x7f\x80\xff", 5), "\"\\x01\\x1f\\x7f\\x80\\xff\""},
        {" ~", "\" ~\""},
    };
    for (const Quoted& c : cases) {
        EXPECT_EQ(sim::quoteCString(c.text), c.literal);
        std::string back;
        std::string error;
        ASSERT_TRUE(sim::unquoteCString(c.literal, back, error)) << c.literal << ": " << error;
        EXPECT_EQ(back, c.text);
    }
}

// Only control bytes change (C1 controls too): quotes, backslashes and UTF-8 text stay as they
// are.
TEST(CString, ShowControlsWritesOnlyControlBytesVisibly) {
    const Quoted cases[] = {
        {"plain \"text\" \\ here", "plain \"text\" \\ here"},
        {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
        {"a\tb\r", "a\\tb\\r"},
        {std::string("\0\x7f", 2), "\\x00\\x7f"},
        {"Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80 \xc2\xa0",
         "Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80 \xc2\xa0"},
        // C1 controls: CSI as U+009B in UTF-8 and as a lone byte; a cut sequence's bytes.
        {"\xc2\x9b" "2J \x9b" "2J \xc2\x80", "\\xc2\\x9b2J \\x9b2J \\xc2\\x80"},
        {"\xe6\x97 Zo\xeb", "\xe6\\x97 Zo\xeb"},
    };
    for (const Quoted& c : cases) EXPECT_EQ(sim::showControls(c.text), c.literal);
}

TEST(CString, UnquoteAcceptsUpperCaseHex) {
    std::string text;
    std::string error;
    ASSERT_TRUE(sim::unquoteCString("\"\\xAB\\x4a\"", text, error));
    EXPECT_EQ(text, "\xab\x4a");
}

TEST(CString, UnquoteRefusesMalformedLiterals) {
    const char* const bad[] = {
        "\"abc",     // no closing quote
        "abc\"",     // no opening quote
        "\"",        // one quote alone
        "\"a\"b\"",  // a quote inside
        "\"a\\\"",   // the closing quote is escaped
        "\"\\q\"",   // unknown escape
        "\"\\x4\"",  // one hex digit
        "\"\\xg0\"", // not hex
        "\"\\x00\"", // a NUL could not reach the module
    };
    for (const char* literal : bad) {
        std::string text = "unchanged";
        std::string error;
        EXPECT_FALSE(sim::unquoteCString(literal, text, error)) << literal;
        EXPECT_FALSE(error.empty()) << literal;
        EXPECT_EQ(text, "unchanged") << literal;
    }
}

}  // namespace
