// What the host sees of the mission: its description and the entry points it calls.
#include "command/event_handler.h"
#include "mission/core/build_config.h"
#include "host/kestrane.h"
#include "mission/level_description.h"
#include "mission/level_layout.h"
#include "mission/core/reloaded.h"
#include "mission/core/save_region.h"
#include "mission/core/version.h"
#include "mission/version_check.h"

namespace {

// Set after the first AIProc since the library was loaded has checked the saved game.
bool versionChecked = false;
// Listed for reloaded::rebuildAll, which builds the module's globals afresh when a linked-in
// module is unloaded, so the next load checks again.
KESTRANE_RELOADED(versionChecked);

constexpr int kHuman = 0;
constexpr int kComputer = 1;
constexpr int kAllPlayers = -1;
constexpr int kComputerTechLevel = 12;
constexpr int kCompletedResearch[] = {3304, 3305};
constexpr char kDisasterSchedules[][7] = {"Storms", "Meteor", "Vortex", "Quake"};
constexpr int kDisasterDelayMin = 7900;
constexpr int kDisasterDelayMax = 12000;

// The build's colony decides which switch the player gets; goOtherColony makes the opposite
// choice.
void goHomeColony(_Player& player) {
    if constexpr (build::edenColony) {
        player.GoEden();
    } else {
        player.GoPlymouth();
    }
}

void goOtherColony(_Player& player) {
    if constexpr (build::edenColony) {
        player.GoPlymouth();
    } else {
        player.GoEden();
    }
}

// The computer player gets both colonies' technology, its own colony's first.
void setupComputerPlayer() {
    _Player& computer = Player[kComputer];
    computer.GoAI();
    goHomeColony(computer);
    computer.SetTechLevel(kComputerTechLevel);
    goOtherColony(computer);
    computer.SetTechLevel(kComputerTechLevel);
}

void setupMorale() {
    // The ALT start forces morale to stay OK and frees it only when the host fires the trigger
    // below; the standard start frees it at once.
    if constexpr (build::altStart) {
        PellanGame::ForceMoraleOK(kAllPlayers);
        // The host keeps the trigger; it later calls SetupMorale, which frees the morale.
        CreateOperationalTrigger(1, 1, 0, 28, 1, 2, "SetupMorale");
    } else {
        PellanGame::FreeMoraleLevel(kAllPlayers);
    }
}

void lightUpVehicles(int player) {
    PlayerVehicleEnum vehicles(player);
    Unit vehicle;
    while (vehicles.GetNext(vehicle)) vehicle.DoSetLights(1);
}

}  // namespace

extern "C" {

char MapName[] = "cm03.map";
char TechtreeName[] = "MULTITEK.TXT";
char LevelDesc[] = KESTRANE_LEVEL_DESCRIPTION;
int DescBlock[4] = {-1, 3, 12, 0};
KESTRANE_RELOADED(MapName);
KESTRANE_RELOADED(TechtreeName);
KESTRANE_RELOADED(LevelDesc);
KESTRANE_RELOADED(DescBlock);

int InitProc() {
    // The mark and version are written before anything else, so a game saved from this start
    // carries them for the check in AIProc.
    writeVersionBuffer(saveRegion.versionBuffer);
    goHomeColony(Player[kHuman]);
    setupComputerPlayer();
    setupResources(kHuman);
    for (int topic : kCompletedResearch) Player[kHuman].MarkResearchComplete(topic);
    setupMorale();
    PellanGame::SetDaylightEverywhere(0);
    PellanGame::SetDaylightMoves(1);
    setupLayout();
    // Runs after setupLayout so that the vehicles it has just placed are lit too.
    lightUpVehicles(kHuman);
    Player[kHuman].CenterViewOn(54, 211);
    // One time trigger for each name in kDisasterSchedules, all four with the same delay bounds.
    for (const char* schedule : kDisasterSchedules) {
        CreateTimeTrigger(1, 0, kDisasterDelayMin, kDisasterDelayMax, schedule);
    }
    qvn::QVNMessageManager::instance().noticeIfChatIsOff();
    return 1;
}

void AIProc() {
    // Only the first AIProc since load checks; checkSavegameVersion aborts on a mismatch, so the
    // flag is set only after a match.
    if (versionChecked) return;
    checkSavegameVersion();
    versionChecked = true;
    qvn::QVNMessageManager::instance().noticeIfChatIsOff();
}

int StatusProc() {
    return 0;
}

void GetSaveRegions(SaveRegionRecord* record) {
    // Gives the host the address and size of the whole save region that saved games hold.
    record->region = &saveRegion;
    record->size = kSaveRegionSize;
}

void NoResponseToTrigger() {}

#if KESTRANE_ALT_START
// Built only for the ALT start, where the trigger made in setupMorale names it.
void SetupMorale() {
    PellanGame::FreeMoraleLevel(kAllPlayers);
}
#endif

}  // extern "C"
