/*
 * Tests how the Storm and Evnt modules answer ops they do not handle and how the exported timer
 * callbacks behave after an allocation fails or once no Evnt module exists. Each test builds its
 * modules on the fixture's command state and compares the host trace. takeTrace empties the trace,
 * so each comparison sees only what was written since the previous call.
 */
#include <gtest/gtest.h>

#include <string>

#include "command/control.h"
#include "command/interaction.h"
#include "host/kestrane.h"
#include "mission/core/save_region.h"
#include "modules/disaster.h"
#include "modules/evnt.h"
#include "modules/survivors.h"
#include "sim/game/host_session.h"
#include "tests/support/alloc_counter.h"
#include "tests/unit/modules/traced_host_test.h"

// These are the exports the host calls; the tests call them directly.
extern "C" void EventTimeCallback();
extern "C" void EventSwarmCallback();

namespace {

using DisasterEventModules = TracedHostTest;

TEST_F(DisasterEventModules, OpsTheModulesDoNotAnswerAreReportedAsNotSupported) {
    qvn::Storm storm(&state);
    qvn::Evnt events(&state, qvn::kEventTimeCallback, qvn::kEventSwarmCallback,
                     qvn::survivorGroups, qvn::kSurvivorGroupCount);
    for (Module* module : {static_cast<Module*>(&storm), static_cast<Module*>(&events)}) {
        EXPECT_EQ(module->request(qvn::inopSave), qvn::inopError);
        EXPECT_EQ(takeTrace(), notSupported("inopSave")) << module->name();
    }
    storm.interact(qvn::inopCallback, -1);
    events.interact(qvn::inopCallback, -1);
    // 42 matches no op, so the report names "-unknown code-".
    events.interact(42, 0);
    EXPECT_EQ(takeTrace(), notSupported("inopCallback") + notSupported("inopCallback") +
                               notSupported("-unknown code-"));
    EXPECT_EQ(state.disasterEnabled, 8);
}

TEST_F(DisasterEventModules, AnEventThatRunsOutOfMemoryIsDroppedInsideTheExport) {
    qvn::Evnt events(&state, qvn::kEventTimeCallback, qvn::kEventSwarmCallback,
                     qvn::survivorGroups, qvn::kSurvivorGroupCount);
    Unit building;
    PellanGame::CreateUnit(building, 39, LOCATION(120, 100), 0, 0, 0);
    // Drops the unit creation's trace so that only the event's lines are compared.
    takeTrace();
    // A meteor shower: collecting its candidate buildings is the first allocation.
    host().rand.enqueue(0);
    {
        allocCounter::Armed armed(1);
        EventTimeCallback();
    }
    // Only the random draw is traced, and eventFlags stays 0, so the shower was dropped without a
    // message.
    EXPECT_EQ(takeTrace(), "  PellanGame::GetRand(4) -> 0\n");
    EXPECT_EQ(state.eventFlags, 0);
}

TEST_F(DisasterEventModules, TheTimerExportsDoNothingWithoutAnEvntModule) {
    {
        // The inner block ends the module's lifetime before the exports run.
        qvn::Evnt events(&state, qvn::kEventTimeCallback, qvn::kEventSwarmCallback,
                         qvn::survivorGroups, qvn::kSurvivorGroupCount);
    }
    // A running shower gives the callbacks work that only a live module could do.
    setBit(&state.eventFlags, qvn::showerRunning);
    EventTimeCallback();
    EventSwarmCallback();
    EXPECT_EQ(takeTrace(), "");
}

}  // namespace
