// The console where the program drives no terminal of its own (the WebAssembly build under
// node): plain lines of standard input after a prompt.
#include "sim/console/console.h"
#include "sim/console/console_prompted.h"

namespace sim {

std::unique_ptr<LineSource> makeConsoleSource() {
    return makePromptedSource();
}

}  // namespace sim
