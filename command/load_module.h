// The load command: runs the lines of a command file as if they were typed, nested load lines
// included, each file at most once at a time.
#pragma once

#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "command/control.h"

namespace qvn {

class Load : public Module {
public:
    const char* name() override { return "load"; }
    void interact(int op, int index) override;
    int request(int op) override;
    void execute(const char* args, ::BasicSControl& control) override;

private:
    // A file read but not yet run to its end. Its name and its text share one block, and each
    // line is run in place: a file costs about its own size, whatever its number of lines.
    struct PendingFile {
        std::unique_ptr<char[]> block;  // the name, a NUL, the text, a NUL
        char* next = nullptr;           // the first line not yet run
        char* end = nullptr;            // the end of the text

        // Reads the whole of `in` into the block, after `name`.
        void read(const char* name, std::ifstream& in);
        const char* name() const { return block.get(); }
        bool hasLine() const { return next != end; }
        // The next line, ended in place by a NUL where its line end was.
        std::string_view takeLine();
    };

    bool isPending(const char* name) const;
    // Reads the file in front of the list; false (nothing left recorded) after a reported failure.
    bool queueFile(const char* name, const std::string& path);
    void runPendingFiles(::BasicSControl& control);
    // Runs the next line of the front file; drops the file's other lines when memory runs out.
    void runNextLine(PendingFile& file, ::BasicSControl& control);

    std::list<PendingFile> pendingFiles;  // the front entry is the one being run
    bool running = false;

    // Where the control keeps a copy of each file line, in place of the save region.
    std::vector<char> scratch;
    char* scratchBegin = nullptr;
    char* scratchEnd = nullptr;
};

}  // namespace qvn
