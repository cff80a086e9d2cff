// What the numbers of a command file's lines stand for: a group definition, a spawn location or
// a time entry; which lines set each of them, through the files that `load` lines run; and the
// words of a line with where each stands, for the editor's answers.
#pragma once

#include <string>
#include <vector>

namespace sim {

// A word of a line: its text and its columns [start, end), in bytes.
struct LineWord {
    std::string text;
    int start = 0;
    int end = 0;
};
// The line's words, split at blanks and tabs.
std::vector<LineWord> lineWords(const std::string& line);

enum class SlotKind { definition, location, timeEntry };

// "group definition", "spawn location", "time entry".
const char* slotKindName(SlotKind kind);

// A number of a line that names a slot: `grp 3 ...` sets definition 3, `spwn 31` uses
// definitions 3 and 1, `reset loc 2` clears location 2.
struct SlotUse {
    SlotKind kind;
    int number = 0;
    int start = 0;  // its column in the line
    bool sets = false;  // grp, loc and time lines set their slot; the others use it
    bool clears = false;  // a `reset` line
};
std::vector<SlotUse> slotUses(const std::string& line);

// A line of the checked file or of a file one of its `load` lines runs.
struct SlotLine {
    std::string file;  // empty: the checked file; else the loaded file, as "fl_file/NAME.txt"
    int number = 0;    // 1-based, in that file
    std::string typed;
    int order = 0;     // the checked file's line it ran at: itself or its `load` line
    std::vector<SlotUse> uses;
};

// Every line of `lines` (the checked file) that names a slot, with the lines of the files its
// `load` lines run (read from the current folder's fl_file/), in the order they run. Lines in
// `refused` (1-based) name their slots but set and clear nothing, and run no file.
std::vector<SlotLine> slotLines(const std::vector<std::string>& lines,
                                const std::vector<int>& refused);

// The line `number` of the checked file names `kind` `slot` at the column `column`: the index of
// the use in `line.uses`, or -1.
int useAt(const SlotLine& line, int column);

// The lines that set `kind` `slot` that matter at the checked file's line `order`: those since
// the last line before it that cleared it; when none set it so far, the first line after that
// sets it.
std::vector<const SlotLine*> settingLines(const std::vector<SlotLine>& lines, SlotKind kind,
                                          int slot, int order);

}  // namespace sim
