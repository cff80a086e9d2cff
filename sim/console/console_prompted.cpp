/*
 * Reads standard input behind a prompt. Each next prints `kestrane> `, or `...> ` for a
 * continuation line, and flushes it so it shows before the read blocks. Reading and line numbers
 * are left to the wrapped stream source.
 */
#include "sim/console/console_prompted.h"

#include <cstdio>
#include <iostream>

namespace sim {

namespace {

class PromptedSource : public LineSource {
public:
    bool next(std::string& line, bool continuation) override {
        std::fputs(continuation ? "...> " : "kestrane> ", stdout);
        std::fflush(stdout);
        return lines_.next(line, continuation);
    }
    int lineNumber() const override { return lines_.lineNumber(); }

private:
    StreamLineSource lines_{std::cin};
};

}  // namespace

std::unique_ptr<LineSource> makePromptedSource() {
    return std::make_unique<PromptedSource>();
}

}  // namespace sim
