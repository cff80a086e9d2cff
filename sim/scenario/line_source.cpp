/*
 * Reads scenario lines from a stream, counting them and dropping a trailing CR so that CR LF files
 * read like LF ones. It also inspects a file's first bytes, consuming a UTF-8 byte-order mark and
 * recognising UTF-16, which is refused with kUtf16Refusal.
 */
#include "sim/scenario/line_source.h"

namespace sim {

bool StreamLineSource::next(std::string& line, bool) {
    if (!std::getline(in_, line)) return false;
    ++number_;
    // Only one CR at the very end is removed, so "ab\r" becomes "ab".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

TextMark takeTextMark(std::istream& in) {
    // A pipe cannot go back to its start: its lines are read as they come.
    const std::streampos start = in.tellg();
    if (start == std::streampos(-1)) {
        in.clear();
        return TextMark::none;
    }
    char first[3] = {};
    in.read(first, 3);
    const std::streamsize count = in.gcount();
    in.clear();
    const auto byte = [&](int i) { return static_cast<unsigned char>(first[i]); };
    // The three mark bytes stay consumed, since this return skips the seek back. The first line
    // then starts after the mark.
    if (count == 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) return TextMark::utf8;
    in.seekg(start);
    if (count < 2) return TextMark::none;
    const bool marked = (byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF);
    // A NUL in either of the first two bytes signals UTF-16 without a mark, because plain ASCII
    // text in UTF-16 has a zero byte beside each character.
    return marked || byte(0) == 0 || byte(1) == 0 ? TextMark::utf16 : TextMark::none;
}

const char* const kUtf16Refusal =
    "the file is UTF-16 (Notepad's \"Unicode\"), which the game does not read: save it as "
    "UTF-8 or ANSI";

}  // namespace sim
