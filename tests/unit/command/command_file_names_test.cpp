// The names that file and load take: Windows opens a device for some of them in any folder, and
// control characters make names that no one can type again.
#include <gtest/gtest.h>

#include "command/command_files.h"

namespace {

TEST(CommandFileNames, RefusesControlCharactersAndDeviceNames) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"attack", true},
        {"two words", true},
        {"sub\\attack", true},
        {"\xe9t\xe9", true},
        {"a.b", false},
        {"a\nb", false},
        {"tab\t", false},
        {"cr\r", false},
        {"\x1f", false},
        {"CON", false},
        {"con", false},
        {"Prn", false},
        {"aux", false},
        {"NUL", false},
        {"COM1", false},
        {"com9", false},
        {"LPT1", false},
        {"lPt9", false},
        {"COM0", false},
        {"COM\xb9", false},
        {"LPT\xb3", false},
        {"CON ", false},
        {"nul  ", false},
        {"CON:", false},
        {"aux:stream", false},
        {"sub\\CON", false},
        {"a\\b\\prn", false},
        {"sub/nul", false},
        {"CON\\sub", true},
        {" CON", true},
        {"CONSOLE", true},
        {"CO", true},
        {"COM", true},
        {"COM10", true},
        {"LPTX", true},
        {"COMA", true},
        {"NULL", true},
        {"xcon", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qvn::isCommandFileName(c.name), c.accepted) << '"' << c.name << '"';
    }
}

}  // namespace
