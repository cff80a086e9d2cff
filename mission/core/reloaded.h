// The module's changeable globals, each known by name so that it can be built again.
//
// A host that loads the module as a library gets fresh globals at every load. A host that links
// the module into itself (the WebAssembly build) keeps one copy of them for its whole run, so
// every global that the module changes is declared with KESTRANE_RELOADED right after its
// definition: `rebuildAll()` then destroys them all and builds them again as the library load
// built them. The WebAssembly build fails when a module object defines a writable global that
// has no such declaration beside it (cmake/CheckModuleGlobals.cmake).
#pragma once

#include <cstring>
#include <new>
#include <type_traits>

namespace reloaded {

// One changeable global; every one is linked into a single list as it is registered.
class Global {
public:
    Global();
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    virtual void destroy() = 0;
    virtual void build() = 0;

private:
    friend void rebuildAll();
    Global* next_;
};

// Plain data goes back to the value it had when it was registered, its first one.
template <typename T>
class FirstValue final : public Global {
public:
    explicit FirstValue(T& global) : global_(global) { std::memcpy(first_, &global, sizeof(T)); }
    void destroy() override {}
    void build() override { std::memcpy(&global_, first_, sizeof(T)); }

private:
    T& global_;
    alignas(T) unsigned char first_[sizeof(T)];
};

// An object is destroyed and constructed again with its own constructor's arguments.
template <typename T>
class Rebuilt final : public Global {
public:
    Rebuilt(T& global, void (*construct)(T*)) : global_(global), construct_(construct) {}
    void destroy() override { global_.~T(); }
    void build() override { construct_(&global_); }

private:
    T& global_;
    void (*construct_)(T*);
};

template <typename T>
auto registration(T& global, void (*construct)(T*)) {
    if constexpr (std::is_trivially_copyable_v<T>) {
        return FirstValue<T>(global);
    } else {
        return Rebuilt<T>(global, construct);
    }
}

// Destroys every registered global, the last registered first, then builds them all in the
// order of their registration.
void rebuildAll();

}  // namespace reloaded

// Declares `name` (defined just before) changeable; the further arguments are those its
// definition constructs it with. At namespace scope and in a function alike it registers once.
#define KESTRANE_RELOADED(name, ...)                                                         \
    [[maybe_unused]] static auto reloaded_##name = ::reloaded::registration<std::remove_reference_t<decltype(name)>>( \
        name, [](auto* at) {                                                                  \
            using Type = std::remove_pointer_t<decltype(at)>;                                 \
            if constexpr (!std::is_trivially_copyable_v<Type>) ::new (at) Type(__VA_ARGS__);  \
        })
