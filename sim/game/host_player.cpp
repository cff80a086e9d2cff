// The host's player table. Each entry knows its own number; the rest of a player's state lives
// in the world, so that a saved game carries it.
#include "host/kestrane.h"
#include "sim/game/host_call_scope.h"
#include "sim/game/host_session.h"

using sim::HostCallScope;
using sim::hostSession;

// Each listed entry holds its own index as its player number, so Player[i] calls reach player i of
// the world.
_Player Player[sim::kPlayerSlots] = {{0, {0, 0}}, {1, {0, 0}}, {2, {0, 0}}, {3, {0, 0}},
                                     {4, {0, 0}}, {5, {0, 0}}, {6, {0, 0}}, {7, {0, 0}}};

namespace {

// The parenthesis is left open; callers append the arguments and the closing parenthesis.
std::string callName(int player, const char* method) {
    return "Player[" + sim::num(player) + "]." + method + "(";
}

// A setter traces its value and stores it; a player number outside the table changes nothing.
void setField(int player, const char* method, int value, int sim::PlayerState::*field) {
    // The field is a pointer to member, so this one helper serves every int setter. The trace is
    // written before the player number is checked, so a call for a player outside the table still
    // shows.
    HostCallScope scope;
    if (hostSession().trace.on())
        hostSession().trace.call(callName(player, method) + sim::num(value) + ")");
    if (sim::PlayerState* state = hostSession().world.player(player)) state->*field = value;
}

// Queries are traced only while query tracing is on, whereas setters are traced whenever tracing
// is on. A player outside the table reads as 0.
int queryField(int player, const char* method, int sim::PlayerState::*field) {
    HostCallScope scope;
    const sim::PlayerState* state = hostSession().world.player(player);
    const int value = state != nullptr ? state->*field : 0;
    if (hostSession().trace.queriesOn())
        hostSession().trace.query(callName(player, method) + ") -> " + sim::num(value));
    return value;
}

void traceBare(int player, const char* method) {
    // This takes no scope of its own; each caller already holds one.
    if (hostSession().trace.on()) hostSession().trace.call(callName(player, method) + ")");
}

}  // namespace

void _Player::GoAI() {
    HostCallScope scope;
    traceBare(playerNum, "GoAI");
    // GoAI only clears the human flag. GoEden and GoPlymouth below only store the colony's name.
    if (sim::PlayerState* state = hostSession().world.player(playerNum)) state->human = false;
}

void _Player::GoEden() {
    HostCallScope scope;
    traceBare(playerNum, "GoEden");
    if (sim::PlayerState* state = hostSession().world.player(playerNum)) state->colony = "eden";
}

void _Player::GoPlymouth() {
    HostCallScope scope;
    traceBare(playerNum, "GoPlymouth");
    if (sim::PlayerState* state = hostSession().world.player(playerNum)) state->colony = "plymouth";
}

void _Player::SetTechLevel(int level) {
    setField(playerNum, "SetTechLevel", level, &sim::PlayerState::techLevel);
}

void _Player::MarkResearchComplete(int topic) {
    HostCallScope scope;
    if (hostSession().trace.on())
        hostSession().trace.call(callName(playerNum, "MarkResearchComplete") + sim::num(topic) +
                                 ")");
    if (sim::PlayerState* state = hostSession().world.player(playerNum)) {
        // Topics are appended without a check, so a topic marked twice appears twice.
        state->research.push_back(topic);
    }
}

void _Player::CenterViewOn(int x, int y) {
    HostCallScope scope;
    if (hostSession().trace.on())
        hostSession().trace.call(callName(playerNum, "CenterViewOn") +
                                 sim::argList({sim::num(x), sim::num(y)}) + ")");
}

int _Player::Difficulty() {
    return queryField(playerNum, "Difficulty", &sim::PlayerState::difficulty);
}

int _Player::IsHuman() {
    HostCallScope scope;
    sim::World& world = hostSession().world;
    // The player number is checked against playerCount here. With playerCount 4, player 5 answers
    // 0 whatever its slot holds.
    const int human = playerNum >= 0 && playerNum < world.playerCount &&
                      world.players[playerNum].human;
    if (hostSession().trace.queriesOn())
        hostSession().trace.query(callName(playerNum, "IsHuman") + ") -> " + sim::num(human));
    return human;
}

void _Player::SetOre(int amount) {
    setField(playerNum, "SetOre", amount, &sim::PlayerState::ore);
}

int _Player::FoodStored() {
    return queryField(playerNum, "FoodStored", &sim::PlayerState::food);
}

// FoodStored reads the same field, so setting 100 here makes a later FoodStored return 100.
void _Player::SetFoodStored(int amount) {
    setField(playerNum, "SetFoodStored", amount, &sim::PlayerState::food);
}

int _Player::Workers() {
    return queryField(playerNum, "Workers", &sim::PlayerState::workers);
}

void _Player::SetWorkers(int count) {
    setField(playerNum, "SetWorkers", count, &sim::PlayerState::workers);
}

int _Player::Scientists() {
    return queryField(playerNum, "Scientists", &sim::PlayerState::scientists);
}

void _Player::SetScientists(int count) {
    setField(playerNum, "SetScientists", count, &sim::PlayerState::scientists);
}

int _Player::Kids() {
    return queryField(playerNum, "Kids", &sim::PlayerState::kids);
}

void _Player::SetKids(int count) {
    // Like the other setters, SetKids changes nothing for a player number outside the table.
    setField(playerNum, "SetKids", count, &sim::PlayerState::kids);
}
