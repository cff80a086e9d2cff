// What the host notes of a game for its timeline, beside the world: each fight group as it was
// made and filled, and how many fight groups were alive from when on. The message log and the
// world's strikes tell the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct SpawnRecord {
    std::int64_t time = 0;
    std::string source;  // "chat" or the export that was running (CommandSys_Time_Callback1, ...)
    int group = 0;
    int units = 0;  // the units it took in
    int x = 0;      // the tile of the first of them
    int y = 0;
};

struct GroupsAlive {
    std::int64_t from = 0;
    int count = 0;
};

class GameLog {
public:
    const std::vector<SpawnRecord>& spawns() const { return spawns_; }
    // A step each time the count changed, from 0 at the game's start.
    const std::vector<GroupsAlive>& groupsAlive() const { return groupsAlive_; }
    // The first message of the host's message log that belongs to this game.
    std::size_t firstMessage() const { return firstMessage_; }

    // A new game starts; its messages start at `firstMessage`.
    void startGame(std::size_t firstMessage);
    void groupMade(std::int64_t time, const std::string& source, int group);
    void unitTaken(int group, int x, int y);
    void groupCount(std::int64_t time, int count);

private:
    std::vector<SpawnRecord> spawns_;
    std::vector<GroupsAlive> groupsAlive_;
    std::size_t firstMessage_ = 0;
};

}  // namespace sim
