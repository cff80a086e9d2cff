// What a chat line met: the line as typed and the console state before it; for a report a
// timer raised, the state the report found. Hints and warnings
// are chosen by it.
#pragma once

#include <string>
#include <vector>

namespace sim {

class World;

struct LineContext {
    std::string typed;                      // the chat line; empty for a directive
    std::vector<std::string> words;         // its words
    const unsigned char* region = nullptr;  // the whole save region before the line, or null
    bool fileChosen = false;                // a `file NAME` took effect in this game
    // The line began a command file with a byte-order mark, which was taken off as load does.
    bool afterByteOrderMark = false;
    // The export a timer called when the report came from it (CommandSys_Time_Callback1, ...);
    // empty for a typed line.
    std::string timer;
    const World* world = nullptr;           // the game as the report found it, or null
};

}  // namespace sim
