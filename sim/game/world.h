// The simulated game world: what the host keeps of players, units, triggers and fight groups.
// A saved game copies the whole World; everything a scenario only sets up for itself (the
// `:rand` queue, planned `:fail`s, the delay mode, the message log) lives in HostSession.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sim/game/handle_index.h"
#include "sim/game/random.h"

namespace sim {

constexpr int kPlayerSlots = 8;
// The latest time a game may reach: far beyond any game played, and far enough below the
// 64-bit limit that a tick, or a due time a delay past it, never overflows.
constexpr std::int64_t kLatestTime = std::int64_t{1} << 53;

enum class ObjectKind : unsigned char { unit, trigger, group };

// Unit types 1 to 15 are vehicles, 16 to 80 structures, 81 and above beacons.
enum class UnitCategory { vehicle, structure, beacon, other };
UnitCategory unitCategory(int type);

struct PlayerState {
    bool human = false;
    int difficulty = 0;
    std::string colony;  // "plymouth", "eden", or empty before the mission chose one
    int techLevel = 0;
    std::vector<int> research;  // topics marked complete, in the order they were marked
    int ore = 0;
    int food = 0;
    int workers = 0;
    int scientists = 0;
    int kids = 0;
};

struct UnitState {
    int type = 0;
    int x = 0;
    int y = 0;
    int owner = 0;
    int cargo = 0;
    int last = 0;
    int lights = 0;
    int truckKind = 0;
    int truckAmount = 0;
};

enum class TriggerKind { fixedTime, randomTime, operational };

struct TriggerState {
    TriggerKind kind = TriggerKind::fixedTime;
    int enabled = 1;
    int once = 0;
    int minDelay = 0;  // the fixed delay, or the lower bound of a random one
    int maxDelay = 0;
    std::array<int, 6> operationalArgs{};
    std::string callback;
    std::int64_t due = 0;
    bool spent = false;  // a fire-once trigger that fired: inert until destroyed
};

struct GroupState {
    int owner = 0;
    std::int64_t made = 0;  // the game time the host created it
    bool attacking = false;
    std::set<int> members;  // the live units it holds, by handle; a unit is in one group at most
};

// A disaster as the host was asked to make it: a storm or vortex runs from (x1,y1) to
// (x2,y2), a quake or meteor strikes (x1,y1) alone.
enum class StrikeKind { storm, vortex, quake, meteor };

// The command name players know the kind by: "storm", ...
const char* strikeKindName(StrikeKind kind);
// Storms and vortices run along a path; quakes and meteors strike one point.
inline bool strikeHasPath(StrikeKind kind) {
    return kind == StrikeKind::storm || kind == StrikeKind::vortex;
}

struct Strike {
    StrikeKind kind = StrikeKind::meteor;
    std::int64_t time = 0;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int strength = 0;
    std::string source;  // "chat" or the export that was running
};

struct TilePoint {
    int x = 0;
    int y = 0;
};

class World {
public:
    explicit World(std::uint32_t seed = 1);

    std::array<PlayerState, kPlayerSlots> players;
    int playerCount = 0;
    // Added and removed only through the members below, which file each unit by its owner and
    // type; these two never change once the unit is made.
    std::map<int, UnitState> units;
    std::map<int, TriggerState> triggers;  // changed only through the members below
    std::map<int, GroupState> groups;
    std::vector<Strike> strikes;          // every disaster so far, in order
    std::vector<TilePoint> wallsAndTubes;  // they take no handle, but they stand on the map
    std::int64_t time = 0;
    HostGenerator generator;       // behind GetRand
    HostGenerator delayGenerator;  // behind random trigger delays, apart from GetRand

    // The players a scenario starts with: true for human, false for a computer player.
    void setPlayers(const std::vector<bool>& humans);
    PlayerState* player(int index);

    // Hands out the next handle; every object kind shares one counter.
    int issue(ObjectKind kind);
    // The kind a handle was issued for, also after its object is gone.
    std::optional<ObjectKind> kindOf(int handle) const;

    int addUnit(const UnitState& unit);
    bool removeUnit(int handle);  // the unit also leaves its group
    void joinGroup(int unit, int group);  // leaving the group that held it
    int groupOf(int unit) const;          // the group that holds the unit, or 0

    // A time trigger made now with its first delay is due that delay from now.
    int addTrigger(const TriggerState& trigger, int firstDelay);
    // A trigger of a saved game, due when it was due then and spent if it was.
    int restoreTrigger(const TriggerState& trigger);
    int addGroup(int owner);  // made now
    // The defence assumption of a scenario: every unit of a group made `after` ticks ago or
    // earlier is removed, as the player who destroys each wave would have it.
    void defeatGroupsOlderThan(std::int64_t after);
    bool removeStub(int handle);  // a trigger or a fight group

    // Whether any live time trigger is due by now: a quiet tick looks at no trigger.
    bool hasDueTriggers() const { return earliestDue() <= time; }
    // The live time triggers due by now, in firing order: by due time, then handle.
    std::vector<int> dueTriggers() const;
    bool isDue(int handle) const;
    // After a trigger fired: a fire-once trigger goes inert, a repeating one is due again.
    void afterFiring(int handle, DelayMode mode);

    // The host's enumerations, in handle order. Each walks only the units it yields: a long
    // game holds many units and asks these often.
    // The first live unit of `owner` of the type after handle `after`, or 0.
    int nextUnitOfType(int owner, int type, int after) const;
    // The first live unit of `owner` of the category after handle `after`, or 0.
    int nextUnitOfCategory(int owner, UnitCategory category, int after) const;
    // The first unit of the group after handle `after`, or 0.
    int nextGroupMember(int group, int after) const;

private:
    // The earliest due time of the triggers that can fire, worked out again only after the
    // triggers changed.
    std::int64_t earliestDue() const;
    // Takes the unit out of the group that holds it, if any.
    void leaveGroup(int unit);

    // The kind of each handle issued, handle 1 first: one byte a handle, as a long game issues
    // many.
    std::vector<ObjectKind> issued_;
    // The group that holds each unit in a group.
    std::map<int, int> groupOfUnit_;
    // The groups that hold a unit, which the defence assumption walks each tick: a long game
    // keeps many groups whose units are gone.
    std::set<int> groupsHoldingUnits_;
    // The live units filed by owner and type, and by owner and category.
    HandleIndex<std::pair<int, int>> unitsByOwnerAndType_;
    HandleIndex<std::pair<int, UnitCategory>> unitsByOwnerAndCategory_;
    mutable std::optional<std::int64_t> earliestDue_;
};

}  // namespace sim
