// Where scenario lines come from: a script, standard input, or the console.
#pragma once

#include <istream>
#include <string>

namespace sim {

class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line without its line end; false at the end. `continuation` tells that the
    // line belongs to a `:file` block (the console prompts differently for it).
    virtual bool next(std::string& line, bool continuation) = 0;
    virtual int lineNumber() const = 0;
    // Whether the player asked to stop the line that runs now (Ctrl-C at the console).
    virtual bool interrupted() const { return false; }
    // Whether a long line should pause here, to be resumed later (the page runs an `:advance`
    // in slices so that it stays responsive); a pause is no stop, and no source pauses unless
    // its caller resumes.
    virtual bool sliceEnded() const { return false; }
    // The keys the console's line editing offers beyond the terminal's own, for its start-up
    // text ("Tab completes, ..."); empty for a plain source.
    virtual const char* keys() const { return ""; }
};

// Lines of a stream; a line end is LF or CR LF, and a last line may have none.
class StreamLineSource : public LineSource {
public:
    explicit StreamLineSource(std::istream& in) : in_(in) {}
    bool next(std::string& line, bool continuation) override;
    int lineNumber() const override { return number_; }

private:
    std::istream& in_;
    int number_ = 0;
};

// What the first bytes of a file tell of its encoding.
enum class TextMark {
    none,   // no mark: UTF-8 or the game's code page
    utf8,   // a UTF-8 byte-order mark, as Windows editors write it
    utf16,  // UTF-16 of either byte order (Notepad's "Unicode"), which no line can be read from
};
// Looks at the start of `in` (a file; a pipe is left alone, as none): a UTF-8 byte-order mark
// is taken off; UTF-16 (a mark FF FE or FE FF, or a NUL among the first two bytes) is left.
TextMark takeTextMark(std::istream& in);
// Why a UTF-16 file is not read, and what to do.
extern const char* const kUtf16Refusal;

}  // namespace sim
