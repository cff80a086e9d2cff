// The load command: runs the lines of a command file as if they were typed, nested load lines
// included, each file at most once at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "command/command_file_io.h"
#include "command/control.h"

namespace qvn {

// The budget of one replay, that is of one load that is not itself a line of a running file
// (a typed load, or one run by a timed entry), nested loads and all. Past any bound the replay
// stops with one report ("Logic error: " "Buffer overflow"); the lines already run keep their
// effect.
inline constexpr std::size_t kMaxReplayLoads = 10000;     // files read, the first one included
inline constexpr std::size_t kMaxReplayLines = 1000000;   // lines run, of all files together
inline constexpr std::uint64_t kMaxReplayBytes = 64u * 1024u * 1024u;  // text held at once

class Load : public Module {
public:
    const char* name() override { return "load"; }
    void interact(int op, int index) override;
    int request(int op) override;
    void execute(const char* args, ::BasicSControl& control) override;

private:
    // A file read but not yet run to its end. Its text is one block, and each line is run in
    // place: a file costs about its own size, whatever its number of lines.
    struct PendingFile {
        std::unique_ptr<char[]> block;  // the text, a NUL
        char* next = nullptr;           // the first line not yet run
        char* end = nullptr;            // the end of the text
        FileIdentity identity;
        std::uint64_t size = 0;  // the bytes of the text

        // Reads the whole of the file into the block; false when it cannot be read whole, or
        // has grown past the largest command file.
        bool read(CommandFile& in);
        bool hasLine() const { return next != end; }
        // The next line, ended in place by a NUL where its line end (LF or CR LF) was.
        std::string_view takeLine();
    };

    // Reads the open file in front of the list; false (nothing left recorded) after a reported
    // failure.
    bool queueFile(CommandFile& in);
    void runPendingFiles(::BasicSControl& control);
    // Runs the next line of the front file; drops the file's other lines when memory runs out.
    void runNextLine(PendingFile& file, ::BasicSControl& control);
    // The replay's budget is spent: reports it once; the run stops after the current line.
    void stopReplay();
    void forgetPendingFiles();

    std::list<PendingFile> pendingFiles;  // the front entry is the one being run
    std::set<FileIdentity> activeFiles;   // the identities of the files in pendingFiles
    bool running = false;
    bool stopped = false;
    std::size_t loadsRun = 0;
    std::size_t linesRun = 0;
    std::uint64_t bytesHeld = 0;

    // Where the control keeps a copy of each file line, in place of the save region.
    std::vector<char> scratch;
    char* scratchBegin = nullptr;
    char* scratchEnd = nullptr;
};

}  // namespace qvn
