// The command state comes back with saved games, and saved games travel between players: a
// region that passes the version check may still hold any bytes. Every value of it that the
// modules use as an index, a count, a player number or a delay is therefore read through the
// accessors below, which first bring it, in place, into the range that typed commands produce.
// A value already in range is left exactly as it is, so a region that this module wrote behaves
// as it always did, and a damaged one is mended at its first use, whichever entry point (a chat
// line, a timer callback) comes first after the load.
//
// What an out-of-range value becomes:
// - fightGroupCount above 30: 30. An entry below the count that holds the null handle holds no
//   group: it leaves the table and the entries behind it move up, in order.
// - a group definition: each count is cut to what is left of the 32 vehicles, the list ends
//   where nothing is left or at the first unit kind that no grp command can name (a type id
//   outside the letter table, or letters that do not pair), and every triple after the end of
//   the list is cleared, so that a grp command appends to the list it sees.
// - a spawn location whose position loc cannot store (internal x from 31 to 2147483647, y from
//   -1 to 2147483646): cleared, as never set (position 0, 0 and weight 0). The position 0, 0 of a
//   location never set stays as it is.
// - a meteor shower's target outside the positions that a shower makes (those of loc, widened by
//   a strike's spread of 25 tiles): brought to the nearest such position.
// - a time entry's delays, and the event timer's: what the time and evnt commands make of the
//   same numbers typed (see acceptDelays); a pair that they refuse becomes 0, 0, which leaves
//   the entry undefined or the event timer unset. A stored delay of 0 stays as it is.
// - swarmStrikes outside 0 to 10: 10, a shower that has made all its strikes.
// - a live bit (timeArmed, eventFlags bits 0 and 1) beside the null handle: cleared, since no
//   host object stands behind it.
// - enemyPlayer that names no computer player of this game (negative, not below NoPlayers(),
//   or a human player): 0, so that the next spawn picks the enemy again as in a new game.
//
// Trusted as stored: a handle whose live bit is set, or that lies below the fight-group count,
// is taken to name the host object that the host restored with the game. The host's interface
// cannot tell whose trigger or group a handle names, so a forged one is destroyed like the
// module's own. Weights and flags are read as they are: any value of them is one that the
// modules handle. Every value that reaches the host or a command file is one of the above, so
// that `save` of any region writes only lines that `load` accepts.
#pragma once

#include <cstdint>

#include "mission/core/save_region.h"

// What the time and evnt commands keep of a typed delay and upper delay: a delay below 100 is
// raised to 100, an upper delay that is not above the delay becomes 0 (a fixed delay). False for
// a pair that they refuse: a number above 2147483647, which is also every number typed with a
// minus sign.
bool acceptDelays(std::uint32_t& delay, std::uint32_t& delayMax);

// Whether the handle beside the live bit holds a host object; a set bit beside the null handle
// is cleared first.
bool isLive(std::uint8_t* bits, unsigned bit, const ScStub& handle);

std::uint8_t& fightGroupCount(CommandState& state);
GroupDef& groupDefinition(CommandState& state, int definition);
SpawnLocation& spawnLocation(CommandState& state, int location);
LOCATION swarmTarget(CommandState& state, int strike);
TimeEntry& timeEntry(CommandState& state, int entry);

struct EventDelays {
    std::uint32_t min;
    std::uint32_t max;
};
EventDelays eventDelays(CommandState& state);

std::int32_t& swarmStrikes(CommandState& state);

// Asks the host for its players when a number is stored.
std::int32_t& enemyPlayer(CommandState& state);
