// An :advance run in slices (as the page runs a long one): paused and resumed, it leaves the
// same trace and the same explanation as one run whole; stopped while paused, it keeps the game
// at the time it reached and says so.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "host/kestrane.h"
#include "sim/game/host_session.h"
#include "sim/game/mission_module.h"
#include "sim/scenario/line_source.h"
#include "sim/scenario/scenario_runner.h"

namespace {

long long ticks = 0;

// Every tenth tick asks the host something, so that the trace shows the ticks.
void countingAIProc() {
    if (++ticks % 10 == 0) PellanGame::GetRand(6);
}

class TickingLoader : public sim::ModuleLoader {
public:
    bool load(const std::string&, std::string&) override { return loaded_ = true; }
    void* function(const std::string& name) override {
        return loaded_ && name == "AIProc" ? reinterpret_cast<void*>(&countingAIProc) : nullptr;
    }
    void unload() override { loaded_ = false; }
    bool loaded() const override { return loaded_; }

private:
    bool loaded_ = false;
};

// Ends its slice after `every` ticks (0: never); `stop` as Ctrl-C pressed.
class SlicingSource : public sim::StreamLineSource {
public:
    SlicingSource(int every, bool stop) : sim::StreamLineSource(nothing_), every_(every), stop_(stop) {}
    bool interrupted() const override { return stop_; }
    bool sliceEnded() const override { return every_ > 0 && asked_++ == every_; }

private:
    std::istringstream nothing_;
    int every_;
    bool stop_;
    mutable int asked_ = 0;
};

struct Played {
    std::string trace;
    long long time = 0;
    int slices = 0;
};

// `:advance 95` with explanations, its slices `every` ticks long; with `stopAfter` slices
// resumed, the next resume stops it.
Played advanceInSlices(int every, int stopAfter = -1) {
    sim::HostSession& host = sim::hostSession();
    host.reset(1);
    sim::StringSink sink;
    host.trace.setSink(&sink);
    ticks = 0;
    Played played;
    {
        sim::MissionModule module(std::make_unique<TickingLoader>(), "ticking", host);
        sim::ScenarioRunner runner(host, module);
        runner.explain = true;
        runner.attach("ticking");
        SlicingSource first(every, false);
        runner.handle(":advance 95", first);
        while (runner.linePaused()) {
            SlicingSource next(every, played.slices == stopAfter);
            runner.resume(next);
            ++played.slices;
        }
        played.time = host.world.time;
    }
    host.trace.setSink(nullptr);
    played.trace = sink.text();
    return played;
}

TEST(SlicedAdvance, SlicesLeaveTheTraceOfOneWholeRun) {
    const Played whole = advanceInSlices(0);
    EXPECT_EQ(whole.slices, 0);
    EXPECT_EQ(whole.time, 95);
    // One explanation for the whole line, after its last tick.
    const std::string explained = "\n# time 0 to 95\n";
    EXPECT_EQ(whole.trace.rfind(explained), whole.trace.size() - explained.size()) << whole.trace;
    for (int every : {1, 7, 95, 200}) {
        const Played sliced = advanceInSlices(every);
        EXPECT_EQ(sliced.trace, whole.trace) << "slices of " << every;
        EXPECT_EQ(sliced.time, 95) << "slices of " << every;
        EXPECT_EQ(sliced.slices, (95 + every - 1) / every - 1) << "slices of " << every;
    }
}

TEST(SlicedAdvance, AStopWhilePausedKeepsTheTimeReached) {
    // Slices of 7 ticks: the stop comes at the third resume, after 21 ticks.
    const Played stopped = advanceInSlices(7, 2);
    EXPECT_EQ(stopped.time, 21);
    EXPECT_NE(stopped.trace.find("# Ctrl-C: :advance stopped at time 21, after 21 of 95 ticks\n"),
              std::string::npos)
        << stopped.trace;
    EXPECT_EQ(stopped.trace.find("  PellanGame::GetRand(6) -> ", stopped.trace.find("Ctrl-C")),
              std::string::npos);
}

}  // namespace
