// A module linked into the program itself (the WebAssembly build loads no libraries): what the
// build of the deliverable provides in place of a loader's lookups and notifications.
#pragma once

#include <cstddef>

namespace sim::linked {

struct Export {
    const char* name;
    void* address;
};

// The deliverable linked in, and its exported functions (the build generates both).
extern const char* const buildName;
extern const Export exports[];
extern const std::size_t exportCount;

}  // namespace sim::linked

// The module's own entries for its load and unload.
extern "C" void kestraneModuleLoad();
extern "C" void kestraneModuleUnload();
