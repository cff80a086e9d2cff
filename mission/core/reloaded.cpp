#include "mission/core/reloaded.h"

namespace reloaded {

namespace {

// The registered globals, the last registered first. Constant-initialized: it is there before
// any registration runs.
Global* last = nullptr;

}  // namespace

Global::Global() : next_(last) {
    last = this;
}

void rebuildAll() {
    for (Global* global = last; global != nullptr; global = global->next_) global->destroy();
    // The list runs backwards: building in registration order walks it from its far end.
    Global* forward = nullptr;
    for (Global* global = last; global != nullptr;) {
        Global* next = global->next_;
        global->next_ = forward;
        forward = global;
        global = next;
    }
    last = nullptr;
    for (Global* global = forward; global != nullptr;) {
        Global* next = global->next_;
        global->build();
        global->next_ = last;
        last = global;
        global = next;
    }
}

}  // namespace reloaded
