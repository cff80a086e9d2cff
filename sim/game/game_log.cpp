/*
 * Records each fight group as it is made, the tile of the first unit it takes, and a list of steps
 * in how many groups are alive. startGame clears both lists and must run before each game. A
 * group's units count only after groupMade has filed it.
 */
#include "sim/game/game_log.h"

namespace sim {

void GameLog::startGame(std::size_t firstMessage) {
    spawns_.clear();
    groupsAlive_.clear();
    firstMessage_ = firstMessage;
}

void GameLog::groupMade(std::int64_t time, const std::string& source, int group) {
    spawns_.push_back({time, source, group, 0, 0, 0});
}

void GameLog::unitTaken(int group, int x, int y) {
    // The group taking units is nearly always the one made last.
    for (auto spawn = spawns_.rbegin(); spawn != spawns_.rend(); ++spawn) {
        if (spawn->group != group) continue;
        if (spawn->units++ == 0) {
            spawn->x = x;
            spawn->y = y;
        }
        return;
    }
}

// Only changes are kept. Two counts at the same time share one step: steps {40,3} and then count 2
// at time 50 and count 1 at time 50 leave {40,3},{50,1}.
void GameLog::groupCount(std::int64_t time, int count) {
    const int last = groupsAlive_.empty() ? 0 : groupsAlive_.back().count;
    if (count == last) return;
    if (!groupsAlive_.empty() && groupsAlive_.back().from == time) {
        groupsAlive_.back().count = count;
    } else {
        groupsAlive_.push_back({time, count});
    }
}

}  // namespace sim
