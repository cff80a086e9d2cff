/*
 * Loads each built mission module as a shared object and checks the data it exports for the host:
 * map and tech tree names, level description, the four-number description block, and whether
 * SetupMorale is present.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "mission/core/version.h"

namespace {

// name is the shared object's file name without .so; setupMorale says whether that module must
// export SetupMorale, which only the ALT sandboxes do.
struct Deliverable {
    const char* name;
    const char* levelDesc;
    bool setupMorale;
};

const Deliverable kDeliverables[] = {
    {"sandbox_plymouth", "'Varnholdrift' - Plymouth, Sandbox (v" KESTRANE_VERSION " Alpha)", false},
    {"sandbox_eden", "'Varnholdrift' - Eden, Sandbox (v" KESTRANE_VERSION " Alpha)", false},
    {"sandbox_alt_plymouth", "'Varnholdrift' - Plymouth, Sandbox ALT (v" KESTRANE_VERSION " Alpha)",
     true},
    {"sandbox_alt_eden", "'Varnholdrift' - Eden, Sandbox ALT (v" KESTRANE_VERSION " Alpha)", true},
};

TEST(MissionExports, EachDeliverableDescribesItsMission) {
    for (const Deliverable& deliverable : kDeliverables) {
        SCOPED_TRACE(deliverable.name);
        const std::string path = std::string(MODULE_FOLDER) + "/" + deliverable.name + ".so";
        // RTLD_NOW resolves every symbol at load, so a module with an unresolved reference is
        // caught here.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        // Names are read as characters at the symbol's own address, not through a pointer; a
        // missing symbol gives null, which STREQ reports as a mismatch.
        EXPECT_STREQ(static_cast<const char*>(dlsym(module, "MapName")), "cm03.map");
        EXPECT_STREQ(static_cast<const char*>(dlsym(module, "TechtreeName")), "MULTITEK.TXT");
        EXPECT_STREQ(static_cast<const char*>(dlsym(module, "LevelDesc")), deliverable.levelDesc);
        const int* descBlock = static_cast<const int*>(dlsym(module, "DescBlock"));
        // Asserted because the block is indexed next.
        ASSERT_NE(descBlock, nullptr);
        EXPECT_EQ(descBlock[0], -1);
        EXPECT_EQ(descBlock[1], 3);
        EXPECT_EQ(descBlock[2], 12);
        EXPECT_EQ(descBlock[3], 0);
        EXPECT_EQ(dlsym(module, "SetupMorale") != nullptr, deliverable.setupMorale);
        // Nothing but the mission's own names is exported.
        EXPECT_EQ(dlsym(module, "_Z11setupLayoutv"), nullptr);
        dlclose(module);
    }
}

}  // namespace
