/*
 * Writes trace lines through whatever sink is set, and marks each kind of line by its prefix: none
 * for echoed scenario lines, two blanks for calls, and "# " for notes. With no sink, every writing
 * method does nothing. The free functions below build the pieces of call lines.
 */
#include "sim/text/trace.h"

#include "sim/text/c_string.h"

namespace sim {

void FileSink::write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file_);
}

void FileSink::flush() {
    std::fflush(file_);
}

void Trace::writeLine(std::string_view indent, std::string_view text) {
    if (sink_ == nullptr) return;
    // The whole line is built first so that the sink receives it in one write.
    std::string line;
    line.reserve(indent.size() + text.size() + 1);
    line.append(indent).append(text).push_back('\n');
    sink_->write(line);
}

void Trace::echo(std::string_view line) {
    if (echoLines) writeLine("", line);
}

void Trace::call(std::string_view text) {
    writeLine("  ", text);
}

void Trace::note(std::string_view text) {
    writeLine("# ", text);
}

void Trace::query(std::string_view text) {
    if (queries) call(text);
}

void Trace::message(std::string_view callLine, std::string_view text) {
    if (readableMessages) {
        writeLine("  [message] ", text);
    } else {
        call(callLine);
    }
}

void Trace::abortLine() {
    // The line is written as a string literal, not built through writeLine, so no std::string is
    // made.
    if (sink_ == nullptr) return;
    sink_->write("  abort()\n");
    sink_->flush();
}

void Trace::flush() {
    if (sink_ != nullptr) sink_->flush();
}

std::string num(long long value) {
    return std::to_string(value);
}

std::string unitText(int handle) {
    return "unit:" + num(handle);
}

std::string triggerText(int handle) {
    return "trigger:" + num(handle);
}

std::string groupText(int handle) {
    return "group:" + num(handle);
}

std::string locationText(int x, int y) {
    return "(" + num(x) + "," + num(y) + ")";
}

std::string textArg(const char* text) {
    // A null pointer is shown as a bare NULL, so it cannot be confused with the quoted text
    // "NULL".
    return text == nullptr ? std::string("NULL") : quoteCString(text);
}

// {"1","2","3"} gives 1,2,3; an empty list gives an empty string.
std::string argList(std::initializer_list<std::string> items) {
    std::string out;
    bool first = true;
    for (const std::string& item : items) {
        if (!first) out += ',';
        out += item;
        first = false;
    }
    return out;
}

}  // namespace sim
