// The running program as WebAssembly under node: its script's folder, and the runtime's abort
// hook (abort() raises no signal there).
#include <emscripten.h>

#include <cstdlib>

#include "sim/platform/platform.h"

namespace {

void (*abortAction)() = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void kestraneOnAbort() {
    if (abortAction != nullptr) abortAction();
}

// The folder of the program's JavaScript, where the wasm files of the builds lie too.
EM_JS(char*, scriptFolder, (), { return allocateUTF8(scriptDirectory); });

EM_JS(void, hookAbort, (), { Module["onAbort"] = function() { _kestraneOnAbort(); }; });

namespace sim {

std::string programDirectory() {
    char* folder = scriptFolder();
    std::string result = folder[0] != '\0' ? folder : ".";
    std::free(folder);
    return result;
}

void installAbortHandler(void (*onAbort)()) {
    abortAction = onAbort;
    hookAbort();
}

}  // namespace sim
