/*
 * Builds a reproducible stream of typed lines from a seed. make() draws a length of 5 to 40 items.
 * Each item is either, about one time in five, a tick of 1 to 400, or a command from a maker
 * picked with the weights given. Each maker builds its line from number(), so every random choice
 * comes from the single engine seeded in the constructor. A final tick of 100 to 600 always closes
 * the stream.
 */
#include "tests/metamorphic/command_stream.h"

#include <algorithm>
#include <cstdlib>

#include "sim/scenario/command_help.h"

namespace metamorphic {

namespace {

class StreamMaker {
public:
    explicit StreamMaker(std::uint32_t seed) : random_(seed) {}

    CommandStream make() {
        using Maker = std::string (StreamMaker::*)();
        // Weighted by how often a player would type each.
        static const std::vector<std::pair<int, Maker>> kCommands = {
            {6, &StreamMaker::grp},   {5, &StreamMaker::loc},      {4, &StreamMaker::spwn},
            {4, &StreamMaker::time},  {1, &StreamMaker::kill},     {3, &StreamMaker::disaster},
            {3, &StreamMaker::evnt},  {3, &StreamMaker::control},  {1, &StreamMaker::version},
            {1, &StreamMaker::noop},  {1, &StreamMaker::mistyped},
        };
        // The weights sum to 32 here.
        int total = 0;
        for (const auto& command : kCommands) total += command.first;

        CommandStream stream;
        const int length = number(5, 40);
        for (int i = 0; i < length; ++i) {
            if (chance(5)) {
                stream.push_back({":advance " + std::to_string(number(1, 400)), true});
                continue;
            }
            // Walks the weights down. For example, pick 12 is 6 after grp, then 1 after loc, and 1
            // < 4 selects spwn.
            int pick = number(0, total - 1);
            for (const auto& command : kCommands) {
                if (pick < command.first) {
                    stream.push_back({(this->*command.second)(), false});
                    break;
                }
                pick -= command.first;
            }
        }
        stream.push_back({":advance " + std::to_string(number(100, 600)), true});
        return stream;
    }

private:
    // Both bounds are inclusive. The distribution is rebuilt on each call, so random_ holds all
    // the state.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // True with probability 1/oneIn; chance(2) is a coin toss.
    bool chance(int oneIn) { return number(1, oneIn) == 1; }
    std::string digit() { return std::to_string(number(0, 9)); }
    template <typename T>
    const T& oneOf(const std::vector<T>& items) {
        // items must not be empty, since the upper bound would otherwise be -1.
        return items[static_cast<std::size_t>(number(0, static_cast<int>(items.size()) - 1))];
    }
    std::string position() {
        return std::to_string(number(0, 250)) + "," + std::to_string(number(0, 250));
    }
    std::string slots() {
        std::string digits;
        // Adds zero to three digits, each after a blank. Zero digits give an empty string, which
        // leaves the command with no slots.
        for (int n = number(0, 3); n > 0; --n) digits += " " + digit();
        return digits;
    }

    std::string grp() {
        static const std::vector<std::string> kPairs = {"LP", "ST", "CC", "AL", "eT",
                                                        "NP", "sC", "rL", "MP", "RT"};
        // A slot digit, then one to three pairs, each with a count of 0 to 12, such as "grp 4 ST7
        // rL0".
        std::string line = "grp " + digit();
        for (int n = number(1, 3); n > 0; --n) {
            line += " " + oneOf(kPairs) + std::to_string(number(0, 12));
        }
        return line;
    }
    std::string loc() {
        std::string line = "loc " + digit() + " " + position();
        if (chance(2)) line += " " + std::to_string(number(0, 5));
        return line;
    }
    std::string spwn() {
        std::string digits = digit();
        // A second digit is appended only when it differs from the first, so "spwn 37" can occur
        // here but "spwn 33" only through mistyped().
        if (chance(3)) {
            const std::string second = digit();
            if (second != digits) digits += second;
        }
        return "spwn " + digits;
    }
    std::string time() {
        // The first time is 50 to 1500, with an optional second of 50 to 2500. Then comes 0 or 1,
        // with 0 one time in three, and sometimes a trailing R.
        std::string line = "time " + digit() + " " + std::to_string(number(50, 1500));
        if (chance(2)) line += "," + std::to_string(number(50, 2500));
        line += chance(3) ? " 0" : " 1";
        if (chance(3)) line += " R";
        return line;
    }
    std::string kill() { return "kill"; }
    std::string disaster() {
        static const std::vector<std::string> kOne = {"meteor", "quake"};
        static const std::vector<std::string> kTwo = {"storm", "vortex"};
        // meteor and quake take one target, given as a position or c plus a digit. storm and
        // vortex take two, given as two positions or c plus two digits.
        if (chance(2)) {
            return oneOf(kOne) + (chance(2) ? " " + position() : " c" + digit());
        }
        return oneOf(kTwo) + (chance(2) ? " " + position() + " " + position()
                                        : " c" + digit() + digit());
    }
    std::string evnt() {
        switch (number(0, 3)) {
            case 0:
                return "evnt";
            case 1:
                return "evnt " + std::to_string(number(50, 1500));
            // Cases 2 and 3 both land here, so half of all evnt lines carry a pair of numbers.
            default:
                return "evnt " + std::to_string(number(50, 800)) + "," +
                       std::to_string(number(50, 1600));
        }
    }
    std::string control() {
        // Any command that has slots, also where the verb refuses it.
        static const std::vector<std::string> kVerbs = {"start", "stop", "reset"};
        // Computed once, on first use, from the names that act after save, with version taken out.
        static const std::vector<std::string> kModules = [] {
            std::vector<std::string> names = sim::namesActingAfter("save");
            names.erase(std::remove(names.begin(), names.end(), "version"), names.end());
            return names;
        }();
        return oneOf(kVerbs) + " " + oneOf(kModules) + slots();
    }
    std::string version() { return "version"; }
    std::string noop() { return "noop a note"; }
    // What a player gets wrong: a trailing blank, a bad slot, an unknown name.
    std::string mistyped() {
        static const std::vector<std::string> kLines = {"grp 0 LP3 ", "spwn 33", "loc 10 1,1",
                                                        "time 0 1500", "Grp 1 LP1", "storm c1",
                                                        "kill now", "evnt 300,"};
        return oneOf(kLines);
    }

    std::mt19937 random_;
};

}  // namespace

// A fresh maker per call, so a stream depends on its seed alone.
CommandStream generateStream(std::uint32_t seed) {
    return StreamMaker(seed).make();
}

std::string describe(const CommandStream& stream) {
    std::string text;
    // Every item is included, ticks too, each ending in a newline.
    for (const StreamItem& item : stream) text += item.line + "\n";
    return text;
}

int streamCount(int fallback) {
    const char* value = std::getenv("KESTRANE_METAMORPHIC_STREAMS");
    // atoi yields 0 for text that is not a number, so such text, a value of zero or below, or an
    // unset variable all give `fallback`.
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

}  // namespace metamorphic
