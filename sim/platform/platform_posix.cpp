#include <unistd.h>

#include "sim/platform/platform.h"

namespace sim {

bool standardInputIsTerminal() {
    return isatty(STDIN_FILENO) != 0;
}

const char* endOfInputKey() {
    return "Ctrl-D";
}

bool describePlatform(const std::string&, std::vector<std::string>&) {
    return false;
}

std::string placeChatCallSite(const std::string&) {
    return "only kestrane.exe has a chat call site";
}

}  // namespace sim
