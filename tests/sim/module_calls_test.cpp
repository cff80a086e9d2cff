// The allocation-failure seam: module code runs at host-call depth 0, the host's own work
// (the runner, the host functions, the trace) deeper, so that a replaced allocator can tell them
// apart.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

#include "host/kestrane.h"
#include "sim/game/host_call_scope.h"
#include "sim/game/host_session.h"
#include "sim/scenario/line_source.h"
#include "sim/game/mission_module.h"
#include "sim/scenario/scenario_runner.h"

namespace {

std::vector<int> depthsInModule;

void probeExport() {
    depthsInModule.push_back(sim::hostCallDepth);
    PellanGame::GetRand(6);  // a host call from module code
}

void probeChat(const char*, int) {
    depthsInModule.push_back(sim::hostCallDepth);
}

// A module without a file: its "static constructor" binds chat, its exports are the probes.
class FakeLoader : public sim::ModuleLoader {
public:
    bool load(const std::string&, std::string&) override {
        depthsInModule.push_back(sim::hostCallDepth);
        KestraneBindChat(&probeChat);
        loaded_ = true;
        return true;
    }
    // Looks the name up as a C string, as the system's loaders do.
    void* function(const std::string& name) override {
        return loaded_ && std::strcmp(name.c_str(), "Probe") == 0
                   ? reinterpret_cast<void*>(&probeExport)
                   : nullptr;
    }
    void unload() override { loaded_ = false; }
    bool loaded() const override { return loaded_; }

private:
    bool loaded_ = false;
};

class DepthSink : public sim::StringSink {
public:
    void write(std::string_view text) override {
        depths.push_back(sim::hostCallDepth);
        StringSink::write(text);
    }
    std::vector<int> depths;
};

TEST(ModuleCalls, ModuleCodeRunsAtDepthZeroAndTheHostsOwnWorkDeeper) {
    sim::HostSession& host = sim::hostSession();
    host.reset(1);
    DepthSink sink;
    host.trace.setSink(&sink);
    depthsInModule.clear();
    {
        sim::MissionModule module(std::make_unique<FakeLoader>(), "fake", host);
        sim::ScenarioRunner runner(host, module);
        std::istringstream script(":call Probe\nhello\n:advance 1\n");
        sim::StreamLineSource lines(script);
        runner.attach("fake");
        runner.run(lines, "probe.kscn");
        runner.finish();
    }
    host.trace.setSink(nullptr);
    // The load, the export and the chat line each ran module code at depth 0.
    EXPECT_EQ(depthsInModule, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(sim::hostCallDepth, 0);
    ASSERT_FALSE(sink.depths.empty());
    for (int depth : sink.depths) EXPECT_GT(depth, 0);
    EXPECT_EQ(sink.text(),
              ":attach fake\n"
              ":call Probe\n"
              "  => Probe()\n"
              "  PellanGame::GetRand(6) -> 5\n"
              "hello\n"
              ":advance 1\n"
              ":unload\n");
}

// Each load of the module may put its exports elsewhere: the simulator finds each export once
// per load, and never calls an address found in an earlier load.
std::vector<std::string> ticked;
void firstLoadAIProc() { ticked.push_back("first"); }
void secondLoadAIProc() { ticked.push_back("second"); }

class ReloadingLoader : public sim::ModuleLoader {
public:
    bool load(const std::string&, std::string&) override {
        ++loads_;
        return true;
    }
    void* function(const std::string& name) override {
        ++lookups[name];
        if (name != "AIProc") return nullptr;
        return reinterpret_cast<void*>(loads_ == 1 ? &firstLoadAIProc : &secondLoadAIProc);
    }
    void unload() override {}
    bool loaded() const override { return loads_ > 0; }

    std::map<std::string, int> lookups;

private:
    int loads_ = 0;
};

TEST(ModuleCalls, ExportsAreFoundOncePerLoad) {
    sim::HostSession& host = sim::hostSession();
    host.reset(1);
    ticked.clear();
    auto owned = std::make_unique<ReloadingLoader>();
    ReloadingLoader& loader = *owned;
    sim::MissionModule module(std::move(owned), "fake", host);
    module.load();
    for (int i = 0; i < 3; ++i) module.tick();
    module.call("Missing");
    module.call("Missing");
    module.unload();
    module.load();
    module.tick();
    EXPECT_EQ(ticked, (std::vector<std::string>{"first", "first", "first", "second"}));
    EXPECT_EQ(loader.lookups["AIProc"], 2);
    EXPECT_EQ(loader.lookups["Missing"], 1);
}

TEST(ModuleCalls, ANameWithANulInsideNamesNoExport) {
    sim::HostSession& host = sim::hostSession();
    host.reset(1);
    sim::StringSink sink;
    host.trace.setSink(&sink);
    depthsInModule.clear();
    {
        sim::MissionModule module(std::make_unique<FakeLoader>(), "fake", host);
        module.load();
        module.call(std::string("Probe\0x", 7));
    }
    host.trace.setSink(nullptr);
    EXPECT_EQ(depthsInModule, (std::vector<int>{0}));  // the load only
    EXPECT_EQ(sink.text(), std::string("  => Probe\0x(): no such export\n", 31));
}

}  // namespace
