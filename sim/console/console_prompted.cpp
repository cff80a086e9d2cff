// The console over plain standard input: a prompt, and the terminal's own line editing (the
// Windows console brings its line editing and history).
#include <cstdio>
#include <iostream>

#include "sim/console/console.h"
#include "sim/scenario/line_source.h"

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

std::unique_ptr<LineSource> makeConsoleSource() {
    return std::make_unique<PromptedSource>();
}

}  // namespace sim
