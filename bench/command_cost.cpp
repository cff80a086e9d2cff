// What each typed command costs, beside the floor: the same line through the least that any
// command does (find the blank, take the name, look it up among the command names, read a
// number). The program counts the module's allocations through the counting seam and prints
// them; run under callgrind (bench/command_cost.sh), it also has each case's instructions
// collected alone and dumped under the case's name, so that both come from one run.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <map>
#include <string>

#include "command/control.h"
#include "mission/register_modules.h"
#include "sim/game/host_session.h"
#include "sim/scenario/command_help.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/scratch_folder.h"

extern "C" int InitProc();

namespace {

struct Case {
    const char* name;
    const char* line;
    const char* before;  // run, unmeasured, before each measured line (or null)
    int iterations;
};

// Each line is also run once unmeasured first, so that no case pays for a first use.
constexpr Case kCases[] = {
    {"noop", "noop a comment line", nullptr, 1000},
    {"version", "version", nullptr, 1000},
    {"grp", "grp 1 LP3", "reset grp 1", 1000},
    {"loc", "loc 1 30,40 5", nullptr, 1000},
    {"time", "time 1 1500 1", nullptr, 1000},
    {"evnt", "evnt 300,600", nullptr, 1000},
    {"meteor", "meteor 10,20", nullptr, 1000},
    {"quake", "quake c0", nullptr, 1000},
    {"stop", "stop time 1", "start time 1", 1000},
    {"start", "start time 1", "stop time 1", 1000},
    {"reset", "reset loc 5", nullptr, 1000},
    {"spwn", "spwn 0", "kill", 1000},
    {"kill", "kill", "spwn 0", 1000},
    {"file", "file bench_commands", nullptr, 1000},
    {"save", "save grp", nullptr, 1000},
    {"load (10 lines)", "load ten", nullptr, 100},
    {"load (100,000 lines)", "load lines100k", nullptr, 1},
    {"load (200,000 lines)", "load lines200k", nullptr, 1},
};

// The floor: the parse every command begins with, and nothing else.
unsigned long parseFloor(const char* line) {
    static const std::map<std::string, int> names = [] {
        std::map<std::string, int> numbered;
        for (const std::string& name : sim::chatCommandNames()) {
            numbered.emplace(name, static_cast<int>(numbered.size()));
        }
        return numbered;
    }();
    const char* blank = std::strchr(line, ' ');
    const std::string name = blank != nullptr ? std::string(line, blank) : std::string(line);
    const auto found = names.find(name);
    const unsigned long number = blank != nullptr ? std::strtoul(blank + 1, nullptr, 10) : 0;
    return found != names.end() ? number + static_cast<unsigned long>(found->second) : number;
}

volatile unsigned long floorSink;

void runLine(const char* line) {
    commandControl.handleMessage(line, 0);
}

// Lines of one length, so that the costs of files of different sizes compare.
void writeCommandFile(const char* name, int lines) {
    std::ofstream out(std::string("fl_file/") + name + ".txt");
    out << std::setfill('0');
    for (int i = 0; i < lines; ++i) out << "noop line " << std::setw(6) << i << '\n';
}

// A game with a location, a definition to spawn and a full fight-group table (so that spwn and
// kill each find the state of a long game), played in the current folder.
void setUp() {
    writeCommandFile("ten", 10);
    writeCommandFile("lines100k", 100000);
    writeCommandFile("lines200k", 200000);
    sim::hostSession().reset(1);
    registerModules(commandControl);
    InitProc();
    runLine("loc 0 10,20 5");
    runLine("grp 0 LP3");
    for (int group = 0; group < 30; ++group) runLine("spwn 0");
    floorSink = parseFloor("noop");
}

// Runs one case: its command lines, then the floor on the same line, each collected alone.
void measure(const Case& c) {
    std::size_t allocations = 0;
    std::size_t bytes = 0;
    if (c.before != nullptr) runLine(c.before);
    runLine(c.line);
    for (int i = 0; i < c.iterations; ++i) {
        if (c.before != nullptr) runLine(c.before);
        sim::hostSession().messages.clear();
        allocCounter::Armed armed;
        CALLGRIND_TOGGLE_COLLECT;
        runLine(c.line);
        CALLGRIND_TOGGLE_COLLECT;
        allocations += allocCounter::allocations();
        bytes += allocCounter::bytes();
    }
    const std::string commandDump = std::string("command:") + c.name;
    CALLGRIND_DUMP_STATS_AT(commandDump.c_str());
    for (int i = 0; i < c.iterations; ++i) {
        CALLGRIND_TOGGLE_COLLECT;
        floorSink = parseFloor(c.line);
        CALLGRIND_TOGGLE_COLLECT;
    }
    const std::string floorDump = std::string("floor:") + c.name;
    CALLGRIND_DUMP_STATS_AT(floorDump.c_str());
    std::printf("%s|%s|%d|%g|%.0f\n", c.name, c.line, c.iterations,
                static_cast<double>(allocations) / c.iterations,
                static_cast<double>(bytes) / c.iterations);
}

}  // namespace

int main() {
    testing_support::ScratchFolder folder("kestrane-command-cost");
    folder.enter();
    setUp();
    std::printf("case|line|iterations|allocations|bytes\n");
    for (const Case& c : kCases) measure(c);
    return 0;
}
