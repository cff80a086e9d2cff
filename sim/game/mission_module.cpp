/*
 * Wraps a loaded mission module so the host can call its exports by name. Each call runs through
 * intoModule, which turns any escaping exception into a ModuleError naming the entry. An
 * EntryScope records in the host session what the module is running for. Export addresses are
 * cached per load, and AIProc is fetched at load so ticks skip the lookup. unload puts std::cout
 * back and ends the chat binding.
 */
#include "sim/game/mission_module.h"

#include <exception>
#include <iostream>
#include <utility>

#include "sim/game/chat_entry.h"
#include "sim/game/host_call_scope.h"
#include "sim/game/host_session.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

// Any region bigger than this is not a save region but a module fault.
constexpr unsigned kMaxRegionSize = 16u << 20;

// Names what the module runs for while the host is inside one of its entries.
class EntryScope {
public:
    // The new entry name replaces the host's current one and the outer name is kept, so nested
    // entries are restored in order as each scope ends.
    EntryScope(HostSession& host, std::string entry)
        : host_(host), outer_(std::exchange(host.moduleEntry, std::move(entry))) {}
    ~EntryScope() { host_.moduleEntry = std::move(outer_); }
    EntryScope(const EntryScope&) = delete;
    EntryScope& operator=(const EntryScope&) = delete;

private:
    HostSession& host_;
    std::string outer_;
};

}  // namespace

MissionModule::MissionModule(std::unique_ptr<ModuleLoader> loader, std::string path,
                             HostSession& host)
    : loader_(std::move(loader)), path_(std::move(path)), host_(host),
      consoleBuffer_(std::cout.rdbuf()) {}

MissionModule::~MissionModule() {
    unload();
}

template <typename Call>
void MissionModule::intoModule(std::string_view name, Call call) {
    try {
        ModuleCallScope scope;
        call();
    } catch (const std::exception& error) {
        throw ModuleError("an exception left the module's " + std::string(name) + ": " +
                            error.what());
    } catch (...) {
        throw ModuleError("an exception left the module's " + std::string(name));
    }
}

void* MissionModule::exportAddress(const std::string& name) {
    const auto found = exports_.find(name);
    if (found != exports_.end()) return found->second;
    // A missing export is cached as null too, so asking again for an absent name does not search
    // the module again.
    void* address = loader_->function(name);
    exports_.emplace(name, address);
    return address;
}

void MissionModule::load() {
    std::string error;
    bool done = false;
    intoModule("static constructors", [&] { done = loader_->load(path_, error); });
    if (!done) throw ScenarioError("cannot load the module: " + error);
    // Addresses cached before this load belong to the earlier load and are dropped.
    exports_.clear();
    aiProc_ = exportAddress("AIProc");
    ticked_ = false;
}

void MissionModule::unload() {
    if (!loader_->loaded()) return;
    // The cache and AIProc are dropped before the module's memory goes away.
    exports_.clear();
    aiProc_ = nullptr;
    intoModule("static destructors", [&] { loader_->unload(); });
    host_.chatReceiver = nullptr;
    // The module may have left std::cout pointing into its own, now unloaded, memory.
    std::cout.rdbuf(consoleBuffer_);
    std::cout.clear();
}

void MissionModule::call(const std::string& name, const std::string& prefix) {
    // A name with a NUL inside names no export: the lookup would see only the part before the
    // NUL and call that export as the wrong kind of function.
    void* address = name.find('\0') == std::string::npos ? exportAddress(name) : nullptr;
    if (address == nullptr) {
        if (host_.trace.on()) host_.trace.call(prefix + "=> " + name + "(): no such export");
        return;
    }
    if (host_.trace.on()) host_.trace.call(prefix + "=> " + name + "()");
    const EntryScope entry(host_, name);
    // Only these two exports return a value, which the trace shows. GetSaveRegions is handed a
    // record to fill, and that record is not used here.
    if (name == "InitProc" || name == "StatusProc") {
        int result = 0;
        intoModule(name, [&] { result = reinterpret_cast<int (*)()>(address)(); });
        if (host_.trace.on()) host_.trace.call("<= " + std::to_string(result));
    } else if (name == "GetSaveRegions") {
        SaveRegionRecord record{nullptr, 0};
        intoModule(name, [&] { reinterpret_cast<void (*)(SaveRegionRecord*)>(address)(&record); });
    } else {
        intoModule(name, [&] { reinterpret_cast<void (*)()>(address)(); });
    }
}

void MissionModule::tick() {
    // Set even when the module has no AIProc, so ticked() reports that a tick happened, not that
    // AIProc ran.
    ticked_ = true;
    if (aiProc_ != nullptr) {
        intoModule("AIProc", [&] { reinterpret_cast<void (*)()>(aiProc_)(); });
    }
}

void MissionModule::deliverChat(const std::string& text, int player) {
    ChatReceiver receiver = chatEntry(host_);
    // With no receiver the line is dropped and moduleEntry stays as it was.
    if (receiver == nullptr) return;
    const EntryScope entry(host_, "chat");
    intoModule("chat receiver", [&] { receiver(text.c_str(), player); });
}

MissionModule::Region MissionModule::region(bool traced) {
    Region region;
    void* address = exportAddress("GetSaveRegions");
    if (traced) {
        host_.trace.call(address != nullptr ? "=> GetSaveRegions()"
                                            : "=> GetSaveRegions(): no such export");
    }
    if (address == nullptr) return region;
    region.exported = true;
    SaveRegionRecord record{nullptr, 0};
    intoModule("GetSaveRegions",
               [&] { reinterpret_cast<void (*)(SaveRegionRecord*)>(address)(&record); });
    // A null region, or one above 16 MiB, leaves bytes null and size 0 while exported stays true.
    // Callers can then tell an unusable region from a missing export.
    if (record.region != nullptr && record.size <= kMaxRegionSize) {
        region.bytes = static_cast<unsigned char*>(record.region);
        region.size = record.size;
    }
    return region;
}

}  // namespace sim
