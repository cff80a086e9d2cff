// Modules linked into the program: the one deliverable of this build is always there; loading it
// and unloading it call the module's own entries, and its exports come from the table that the
// build generates.
#include <filesystem>

#include "sim/game/module_loader.h"
#include "sim/platform/linked_module.h"

namespace sim {

namespace {

class LinkedModuleLoader : public ModuleLoader {
public:
    ~LinkedModuleLoader() override { unload(); }

    bool load(const std::string& path, std::string& error) override {
        unload();
        if (std::filesystem::path(path).stem() != linked::buildName) {
            error = path + ": this program has " + linked::buildName + " linked in, no other module";
            return false;
        }
        kestraneModuleLoad();
        loaded_ = true;
        return true;
    }

    void* function(const std::string& name) override {
        if (!loaded_) return nullptr;
        for (std::size_t i = 0; i < linked::exportCount; ++i) {
            if (name == linked::exports[i].name) return linked::exports[i].address;
        }
        return nullptr;
    }

    void unload() override {
        if (!loaded_) return;
        loaded_ = false;
        kestraneModuleUnload();
    }

    bool loaded() const override { return loaded_; }

private:
    bool loaded_ = false;
};

}  // namespace

std::unique_ptr<ModuleLoader> makeModuleLoader() {
    return std::make_unique<LinkedModuleLoader>();
}

// The build's wasm file stands for the module beside the program.
std::string moduleFileName(const std::string& build) {
    return build + ".wasm";
}

}  // namespace sim
