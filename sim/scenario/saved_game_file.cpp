#include "sim/scenario/saved_game_file.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <random>
#include <sstream>

#include "sim/platform/platform.h"
#include "sim/scenario/scenario_files.h"
#include "sim/text/c_string.h"
#include "sim/text/scenario_error.h"

namespace sim {

namespace {

// The first line of every saved-game file; a file of another version is not read.
constexpr const char* kHeader = "kestrane-sim saved game, version 1";
constexpr const char* kNoColony = "-";
constexpr char kHexDigits[] = "0123456789abcdef";

// Writes the text beside the file under a name of its own, on the disk, then puts it in the
// file's place in one step: a failed or killed write, or a crash, leaves the game saved before
// or the new one whole, and a reader never meets half a file.
void writeWholeOrNothing(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    temporary += ".writing-" + std::to_string(std::random_device{}());
    std::string failure;
    {
        errno = 0;
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (file) file << text;
        if (file) file.flush();
        if (file) file.close();
        if (!file) failure = errno != 0 ? std::strerror(errno) : "the write failed";
    }
    if (failure.empty()) failure = syncToDisk(temporary);
    if (failure.empty()) failure = replaceFile(temporary, path);
    if (failure.empty()) {
        // The replace itself is kept by the folder; a failure here leaves the game saved.
        const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
        syncToDisk(folder);
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw ScenarioError("cannot write the saved game " + path.string() + ": " + failure);
}

char kindLetter(ObjectKind kind) {
    return kind == ObjectKind::unit ? 'u' : kind == ObjectKind::trigger ? 't' : 'g';
}

void writePlayers(std::ostream& out, const World& world) {
    out << "players " << world.playerCount << "\n";
    for (int i = 0; i < kPlayerSlots; ++i) {
        const PlayerState& p = world.players[i];
        out << "player " << i << " " << p.human << " " << p.difficulty << " "
            << (p.colony.empty() ? kNoColony : p.colony) << " " << p.techLevel << " " << p.ore
            << " " << p.food << " " << p.workers << " " << p.scientists << " " << p.kids;
        for (int topic : p.research) out << " " << topic;
        out << "\n";
    }
}

void writeObjects(std::ostream& out, const World& world) {
    std::string kinds;
    for (int handle = 1; world.kindOf(handle); ++handle) kinds += kindLetter(*world.kindOf(handle));
    out << "handles " << (kinds.empty() ? "-" : kinds) << "\n";
    for (const auto& [handle, u] : world.units) {
        out << "unit " << handle << " " << u.type << " " << u.x << " " << u.y << " " << u.owner
            << " " << u.cargo << " " << u.last << " " << u.lights << " " << u.truckKind << " "
            << u.truckAmount << "\n";
    }
    for (const auto& [handle, t] : world.triggers) {
        out << "trigger " << handle << " " << static_cast<int>(t.kind) << " " << t.enabled << " "
            << t.once << " " << t.minDelay << " " << t.maxDelay;
        for (int arg : t.operationalArgs) out << " " << arg;
        out << " " << t.due << " " << t.spent << " " << t.callback << "\n";
    }
    for (const auto& [handle, g] : world.groups) {
        out << "group " << handle << " " << g.owner << " " << g.attacking;
        for (int member : g.members) out << " " << member;
        out << "\n";
    }
    // When each group was made, for the defence assumption; a file without these lines has its
    // groups made at the time it was saved.
    for (const auto& [handle, g] : world.groups) out << "made " << handle << " " << g.made << "\n";
    for (const Strike& s : world.strikes) {
        out << "strike " << static_cast<int>(s.kind) << " " << s.time << " " << s.x1 << " " << s.y1
            << " " << s.x2 << " " << s.y2 << " " << s.strength << " " << s.source << "\n";
    }
    for (const TilePoint& wall : world.wallsAndTubes) out << "wall " << wall.x << " " << wall.y << "\n";
}

struct Stopped {};

// Opens the file into `in`; empty when it opened, otherwise why not. On Windows another run that
// is putting a new save of this game in its place holds the file for a moment: an open that fails
// while the file is there is tried again as the platform waits for such a hold.
std::string openSaved(const std::filesystem::path& path, std::ifstream& in) {
    for (int attempt = 1;; ++attempt) {
        errno = 0;
        in.open(path, std::ios::binary);
        if (in) return "";
        const std::string why = errno != 0 ? std::strerror(errno) : "it cannot be read";
        std::error_code error;
        if (!std::filesystem::exists(path, error) || !waitedForAHeldFile(attempt)) return why;
        in.clear();
    }
}

// Reads a saved-game file line by line; every fault names the file and the line.
class Reader {
public:
    Reader(const std::filesystem::path& path, const std::function<bool()>& stopRequested)
        : path_(path), openFailure_(openSaved(path, in_)), stopRequested_(stopRequested) {}
    bool opened() const { return static_cast<bool>(in_); }
    const std::string& openFailure() const { return openFailure_; }

    // Looked at now and then on a long way through the file: throws Stopped when asked to stop.
    void mayStop(std::size_t step) const {
        if (step % 1024 == 0 && stopRequested_ && stopRequested_()) throw Stopped();
    }

    // The next line's words after its keyword, which must be `keyword`.
    std::istringstream next(const char* keyword) {
        std::string line;
        if (!std::getline(in_, line)) throw damaged("it ends early");
        mayStop(static_cast<std::size_t>(++number_));
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word != keyword) throw damaged("\"" + std::string(keyword) + "\" expected");
        words >> std::ws;
        return words;
    }
    bool nextIs(const char* keyword) {
        const std::streampos at = in_.tellg();
        std::string word;
        in_ >> word;
        in_.seekg(at);
        return word == keyword;
    }
    std::string header() {
        std::string line;
        std::getline(in_, line);
        ++number_;
        return line;
    }
    void check(const std::istream& words) const {
        if (words.fail()) throw damaged("a value is missing or wrong");
    }
    // A value the simulator itself can make lies from `lowest` to `highest`.
    void checkRange(std::int64_t value, std::int64_t lowest, std::int64_t highest,
                    const std::string& what) const {
        if (value < lowest || value > highest) {
            throw damaged(what + " " + std::to_string(value) + " is out of range (" +
                          std::to_string(lowest) + " to " + std::to_string(highest) + ")");
        }
    }
    // A name the simulator writes (a build, a callback, a source) never holds control bytes: a
    // file that has them was changed by hand, and they would act on the terminal that shows them.
    void checkPrintable(const std::string& word, const std::string& what) const {
        if (showControls(word) != word) {
            throw damaged(what + " holds control bytes: " + showControls(word));
        }
    }
    ScenarioError damaged(const std::string& why) const {
        return ScenarioError("the saved game " + path_.string() + " is damaged at line " +
                             std::to_string(number_) + ": " + why);
    }

private:
    std::filesystem::path path_;
    std::ifstream in_;
    std::string openFailure_;
    const std::function<bool()>& stopRequested_;
    int number_ = 0;
};

void readPlayers(Reader& reader, World& world) {
    std::istringstream count = reader.next("players");
    count >> world.playerCount;
    reader.check(count);
    reader.checkRange(world.playerCount, 0, kPlayerSlots, "the player count");
    for (int i = 0; i < kPlayerSlots; ++i) {
        std::istringstream words = reader.next("player");
        PlayerState& p = world.players[i];
        int index = 0;
        words >> index >> p.human >> p.difficulty >> p.colony >> p.techLevel >> p.ore >> p.food >>
            p.workers >> p.scientists >> p.kids;
        reader.check(words);
        if (index != i) throw reader.damaged("player " + std::to_string(i) + " expected");
        if (p.colony != kNoColony && p.colony != "plymouth" && p.colony != "eden") {
            throw reader.damaged("no colony \"" + showControls(p.colony) + "\"");
        }
        if (p.colony == kNoColony) p.colony.clear();
        for (int topic; words >> topic;) p.research.push_back(topic);
    }
}

// Rebuilds the objects through the world's own members, handle by handle in the order they
// were issued, so that every handle names what it named when the game was saved.
void readObjects(Reader& reader, World& world) {
    std::istringstream handles = reader.next("handles");
    std::string kinds;
    handles >> kinds;
    if (kinds == "-") kinds.clear();
    std::map<int, UnitState> units;
    std::map<int, TriggerState> triggers;
    std::map<int, GroupState> groups;
    while (reader.nextIs("unit")) {
        std::istringstream w = reader.next("unit");
        int handle = 0;
        w >> handle;
        UnitState& u = units[handle];
        w >> u.type >> u.x >> u.y >> u.owner >> u.cargo >> u.last >> u.lights >> u.truckKind >>
            u.truckAmount;
        reader.check(w);
    }
    while (reader.nextIs("trigger")) {
        std::istringstream w = reader.next("trigger");
        int handle = 0;
        int kind = 0;
        w >> handle;
        TriggerState& t = triggers[handle];
        w >> kind >> t.enabled >> t.once >> t.minDelay >> t.maxDelay;
        for (int& arg : t.operationalArgs) w >> arg;
        w >> t.due >> t.spent >> std::ws;
        std::getline(w, t.callback);
        reader.check(w);
        reader.checkPrintable(t.callback, "the trigger's callback");
        if (kind < 0 || kind > static_cast<int>(TriggerKind::operational)) {
            throw reader.damaged("no trigger kind " + std::to_string(kind));
        }
        t.kind = static_cast<TriggerKind>(kind);
        // Made at a time from 0 to now with a delay of an int, a trigger is due no earlier than
        // the lowest delay and no later than the longest delay from now.
        reader.checkRange(t.due, std::numeric_limits<int>::min(),
                          world.time + std::numeric_limits<int>::max(), "the due time");
    }
    while (reader.nextIs("group")) {
        std::istringstream w = reader.next("group");
        int handle = 0;
        w >> handle;
        GroupState& g = groups[handle];
        w >> g.owner >> g.attacking;
        reader.check(w);
        reader.checkRange(g.owner, 0, kPlayerSlots - 1, "the group's player");
        for (int member; w >> member;) g.members.insert(member);
    }
    std::map<int, std::int64_t> madeAt;
    while (reader.nextIs("made")) {
        std::istringstream w = reader.next("made");
        int handle = 0;
        w >> handle >> madeAt[handle];
        reader.check(w);
        reader.checkRange(madeAt[handle], 0, world.time, "the time the group was made");
    }
    for (int handle = 1; handle <= static_cast<int>(kinds.size()); ++handle) {
        reader.mayStop(static_cast<std::size_t>(handle));
        const char kind = kinds[handle - 1];
        int made = 0;
        if (kind == 'u' && units.count(handle) != 0) {
            made = world.addUnit(units[handle]);
        } else if (kind == 't' && triggers.count(handle) != 0) {
            made = world.restoreTrigger(triggers[handle]);
        } else if (kind == 'g' && groups.count(handle) != 0) {
            made = world.addGroup(groups[handle].owner);
            world.groups[made].attacking = groups[handle].attacking;
            if (const auto time = madeAt.find(handle); time != madeAt.end()) {
                world.groups[made].made = time->second;
            }
        } else if (kind == 'u' || kind == 't' || kind == 'g') {
            made = world.issue(kind == 'u' ? ObjectKind::unit
                               : kind == 't' ? ObjectKind::trigger : ObjectKind::group);
        }
        if (made != handle) throw reader.damaged("handle " + std::to_string(handle) + " does not fit");
    }
    if (units.size() != world.units.size() || triggers.size() != world.triggers.size() ||
        groups.size() != world.groups.size()) {
        throw reader.damaged("an object of a handle that was never issued");
    }
    for (const auto& [handle, group] : groups) {
        for (int member : group.members) world.joinGroup(member, handle);
    }
}

void readRest(Reader& reader, World& world) {
    while (reader.nextIs("strike")) {
        std::istringstream w = reader.next("strike");
        Strike s;
        int kind = 0;
        w >> kind >> s.time >> s.x1 >> s.y1 >> s.x2 >> s.y2 >> s.strength >> std::ws;
        std::getline(w, s.source);
        reader.check(w);
        reader.checkPrintable(s.source, "the strike's source");
        if (kind < 0 || kind > static_cast<int>(StrikeKind::meteor)) throw reader.damaged("no strike kind");
        reader.checkRange(s.time, 0, world.time, "the strike's time");
        s.kind = static_cast<StrikeKind>(kind);
        world.strikes.push_back(s);
    }
    while (reader.nextIs("wall")) {
        std::istringstream w = reader.next("wall");
        TilePoint wall;
        w >> wall.x >> wall.y;
        reader.check(w);
        world.wallsAndTubes.push_back(wall);
    }
}

std::vector<unsigned char> hexBytes(Reader& reader, const std::string& text) {
    if (text.size() % 2 != 0) throw reader.damaged("the region's bytes are cut off");
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const char* high = std::strchr(kHexDigits, text[i]);
        const char* low = std::strchr(kHexDigits, text[i + 1]);
        if (high == nullptr || low == nullptr || *high == '\0' || *low == '\0') {
            throw reader.damaged("the region holds a character that is no hex digit");
        }
        bytes.push_back(static_cast<unsigned char>((high - kHexDigits) * 16 + (low - kHexDigits)));
    }
    return bytes;
}

}  // namespace

std::filesystem::path savedGamePath(const std::string& name) {
    if (!deviceNameIn(std::filesystem::u8path(name + ".ksave")).empty()) {
        throw ScenarioError("\"" + name + "\" names a device on Windows; a saved game takes another name");
    }
    return scenarioPath(name + ".ksave");
}

std::string savedGameKey(const std::filesystem::path& path) {
    std::string key = path.lexically_normal().generic_u8string();
    if (fileNamesIgnoreCase()) {
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

void writeSavedGame(const std::filesystem::path& path, const SavedGame& game) {
    std::ostringstream out;
    const World& world = game.world;
    out << kHeader << "\n";
    if (!game.build.empty()) out << "build " << game.build << "\n";
    out << "time " << world.time << "\n"
        << "generators " << world.generator.state() << " " << world.delayGenerator.state() << "\n";
    writePlayers(out, world);
    writeObjects(out, world);
    out << "region ";
    if (!game.hasRegion) out << "none";
    for (unsigned char byte : game.region) out << kHexDigits[byte >> 4] << kHexDigits[byte & 15];
    out << "\nend\n";
    writeWholeOrNothing(path, out.str());
}

namespace {

SavedGame readWhole(const std::filesystem::path& path, Reader& reader) {
    std::error_code error;
    if (!reader.opened() && std::filesystem::exists(path, error)) {
        throw ScenarioError("the saved game " + path.string() + " cannot be opened: " +
                            reader.openFailure());
    }
    if (!reader.opened()) {
        throw ScenarioError("no game was saved as " + path.stem().string() + " (no file " +
                            path.string() + " in the game folder)");
    }
    if (reader.header() != kHeader) {
        throw ScenarioError("the file " + path.string() + " is no saved game of this simulator (" +
                            kHeader + ")");
    }
    SavedGame game;
    if (reader.nextIs("build")) {
        reader.next("build") >> game.build;
        if (game.build.empty()) throw reader.damaged("the build's name is missing");
        reader.checkPrintable(game.build, "the build's name");
    }
    World& world = game.world;
    std::istringstream time = reader.next("time");
    time >> world.time;
    reader.check(time);
    reader.checkRange(world.time, 0, kLatestTime, "the time");
    std::istringstream generators = reader.next("generators");
    std::uint32_t generator = 0;
    std::uint32_t delayGenerator = 0;
    generators >> generator >> delayGenerator;
    reader.check(generators);
    world.generator.seed(generator);
    world.delayGenerator.seed(delayGenerator);
    readPlayers(reader, world);
    readObjects(reader, world);
    readRest(reader, world);
    std::istringstream region = reader.next("region");
    std::string bytes;
    region >> bytes;
    game.hasRegion = bytes != "none";
    if (game.hasRegion) game.region = hexBytes(reader, bytes);
    reader.next("end");
    return game;
}

}  // namespace

std::optional<SavedGame> readSavedGame(const std::filesystem::path& path,
                                       const std::function<bool()>& stopRequested) {
    Reader reader(path, stopRequested);
    try {
        return readWhole(path, reader);
    } catch (const Stopped&) {
        return std::nullopt;
    }
}

}  // namespace sim
