// The language service against the real module: a game folder with a command file that loads
// another, and what an editor is told about its lines.
#include <fstream>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sim/language/language_service.h"
#include "tests/support/game_session.h"
#include "tests/support/scratch_folder.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The stream is a temporary, so the file is flushed and closed before this statement ends. Binary
// mode keeps each "\n" as written, so the service reads the same bytes on every platform.
void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// fl_file/places.txt sets location 3 and a time entry whose spawns no location can take once
// the checked file has cleared the locations.
class LanguageServiceTest : public testing::Test {
protected:
    LanguageServiceTest() {
        write(folder.commandFolder() / "places.txt", "loc 3 40,20\ntime 2 300 1\n");
        write(folder.commandFolder() / "wave.txt", "grp 2 LP3\n");
        service.configure({1000, 0});
    }

    // Every test edits the same main.txt, so a later open replaces the earlier text. The returned
    // path is the key that every query of the service takes.
    std::filesystem::path open(const std::string& text) {
        const std::filesystem::path path = folder.commandFolder() / "main.txt";
        service.open(path, text);
        return path;
    }

    // Members are built in declaration order. The session must come before the service, which is
    // built on its runner, and the folder must exist before the constructor body writes into it.
    testing_support::ScratchFolder folder{"language"};
    testing_support::GameSession game{testing_support::moduleBeside("sandbox_plymouth"), false};
    sim::LanguageService service{game.runner()};
};

TEST_F(LanguageServiceTest, DiagnosticsHoldRefusalsHintsWarningsAndLaterRefusalsOfLoadedFiles) {
    const auto path = open("grp 0 lp3\nload places\nreset loc\nloc 0 300,20\nreset loc\n");
    const std::vector<sim::Diagnostic> found = service.diagnostics(path);
    using sim::Diagnostic;
    EXPECT_THAT(found, Contains(AllOf(
        Field(&Diagnostic::message, HasSubstr("Invalid parameter list\nhint: unit letters are capitals")),
        Field(&Diagnostic::error, true))));
    EXPECT_THAT(found, Contains(AllOf(Field(&Diagnostic::code, "off-map"),
                                      Field(&Diagnostic::error, false))));
    // The time entry of places.txt fires after the locations were cleared: told at the load line
    // with the loaded file's line.
    const auto later = std::find_if(found.begin(), found.end(), [](const Diagnostic& d) {
        // The message must begin with this text, so the loaded file's line is given one-based
        // (":2") as well as the entry itself.
        return d.message.find("fl_file/places.txt:2: time 2 300 1: at time") == 0;
    });
    ASSERT_NE(later, found.end());
    EXPECT_EQ(later->span.line, 1);
    ASSERT_EQ(later->related.size(), 2u);
    EXPECT_EQ(later->related[1].file, "fl_file/places.txt");
    EXPECT_EQ(later->related[1].span.line, 1);
}

TEST_F(LanguageServiceTest, HoverTellsCommandsUnitsAndSlots) {
    const auto path = open("grp 0 LP3\ngrp 0 AT2\nspwn 0\n");
    // Hover takes zero-based line and column: (0, 1) falls inside "grp", and (1, 7) on the unit
    // letters of "AT2".
    EXPECT_THAT(service.hover(path, 0, 1)->markdown, HasSubstr("`grp N UNITS`"));
    EXPECT_THAT(service.hover(path, 1, 7)->markdown,
                HasSubstr("second type A (type id 59), vehicle T (vehicle id 7)"));
    // Column 5 of "spwn 0" is the group number, so hover lists every line defining group 0,
    // numbered from one.
    const std::string slot = service.hover(path, 2, 5)->markdown;
    EXPECT_THAT(slot, HasSubstr("group definition 0"));
    EXPECT_THAT(slot, HasSubstr("line 1: `grp 0 LP3`"));
    EXPECT_THAT(slot, HasSubstr("line 2: `grp 0 AT2`"));
    // Column 40 lies past the end of "spwn 0", so no hover comes back.
    EXPECT_FALSE(service.hover(path, 2, 0 + 40));
}

TEST_F(LanguageServiceTest, CompletionOffersNamesUnitsNumbersAndFiles) {
    const auto path = open("grp 4 LP3\nsp\ngrp 0 \nload \nspwn \n");
    const auto labels = [&](int line, int column) {
        std::vector<std::string> found;
        for (const sim::Completion& c : service.completions(path, line, column)) found.push_back(c.label);
        return found;
    };
    // After "sp", only spwn is offered. After "grp 0 ", unit letters are offered; after "load ",
    // the command files without ".txt".
    EXPECT_THAT(labels(1, 2), testing::ElementsAre("spwn"));
    EXPECT_THAT(labels(2, 6), AllOf(Contains("LP"), Contains("CC"), Not(Contains("CL"))));
    EXPECT_THAT(labels(3, 5), AllOf(Contains("places"), Contains("wave")));
    EXPECT_THAT(labels(4, 5), testing::ElementsAre("4"));
}

TEST_F(LanguageServiceTest, DefinitionsLeadIntoLoadedFilesAndToTheFile) {
    const auto path = open("load places\nreset loc 3\nload wave\n");
    const std::vector<sim::FileSpan> location = service.definition(path, 1, 10);
    ASSERT_EQ(location.size(), 1u);
    EXPECT_EQ(location[0].file, "fl_file/places.txt");
    EXPECT_EQ(location[0].span.line, 0);
    // Column 7 of "load wave" is on the file's name, so the definition is the file itself.
    const std::vector<sim::FileSpan> file = service.definition(path, 2, 7);
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].file, "fl_file/wave.txt");
    EXPECT_EQ(service.references(path, 1, 10).size(), 2u);
}

TEST_F(LanguageServiceTest, MendsOnlySlipsWithOneFix) {
    const auto path = open("grp 0 lp3\ngpr 1 LP3\ntime 0 500 1 r\ngrp 0 Ep3\ngrp 0 PL3\n");
    std::vector<std::string> mended;
    for (const sim::Mend& mend : service.mends(path, 0, 10)) mended.push_back(mend.text);
    // Ep3 is eP or EP: no sure fix.
    EXPECT_THAT(mended, testing::ElementsAre("grp 0 LP3", "grp 1 LP3", "time 0 500 1 R", "grp 0 LP3"));
}

TEST_F(LanguageServiceTest, OutlineAndTimersGameTimes) {
    const auto path = open("grp 1 LP3\nloc 0 40,20\ntime 1 300 1 R\nevnt 400\n");
    // One outline entry per line of the text, four in all.
    EXPECT_EQ(service.outline(path).size(), 4u);
    std::map<int, std::string> hints;
    for (const sim::InlayHint& hint : service.inlayHints(path)) hints[hint.line] = hint.label;
    // Comparing the whole map checks that only the timer lines get hints. "time 1 300 1 R" fires
    // every 300 with no end, so its list is cut with "...". "evnt 400" is given two firings.
    EXPECT_EQ(hints, (std::map<int, std::string>{{2, "fires at 300, 600, 900, ..."},
                                                 {3, "fires at 400, 800"}}));
}

TEST_F(LanguageServiceTest, ChecksAsThePlayerTypesLeaveThePlayersFilesAsTheyAre) {
    const auto path = open("");
    for (int i = 0; i < 3; ++i) {
        // Each pass reopens the same path with a different location, so the text is checked three
        // times. It holds "file"/"save" lines that would write wave.txt and fresh.txt.
        service.open(path, "grp 0 LP3\nfile wave\nsave grp\nfile fresh\nsave grp\nloc " +
                               std::to_string(i) + " 40,20\n");
        EXPECT_THAT(service.diagnostics(path), IsEmpty());
    }
    // After the checks, wave.txt still holds the constructor's text and fresh.txt was never
    // created.
    std::ifstream wave(folder.commandFolder() / "wave.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(wave), {}), "grp 2 LP3\n");
    EXPECT_FALSE(std::filesystem::exists(folder.commandFolder() / "fresh.txt"));
}

}  // namespace
