// The file command: selects the command file that save appends to, and owns it while a save runs.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>

#include "command/command_file_io.h"
#include "command/control.h"

namespace qvn {

// The buffer behind the command output stream during a save: it writes into the open command
// file whenever it is full or flushed, and remembers the first write that failed. On Windows it
// ends each line with CR LF, as the C runtime's text mode did.
class CommandFileBuffer : public std::streambuf {
public:
    void attach(CommandFile& file, char* buffer, std::size_t size);
    // Writes out what the buffer holds; false when this or any earlier write failed.
    bool writeOut();
    void detach();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool writeText(const char* text, std::size_t size);

    CommandFile* file = nullptr;
    bool failed = false;
    std::uint64_t written = 0;  // bytes of text given to the file in this save
};

class File : public Module {
public:
    File();
    ~File() override;

    const char* name() override { return "file"; }
    void interact(int op, int index) override;
    // inopOpenOut points the command output stream at the selected file; inopCloseOut detaches
    // it, writes the rest out and closes the file. A save that could not be written whole is
    // reported and cut off again: the file keeps the length it had before the save.
    int request(int op) override;
    void execute(const char* args, ::BasicSControl& control) override;

private:
    int openOutput();
    int closeOutput();

    char writeBuffer[512];
    CommandFile outputFile;
    CommandFileBuffer outputBuffer;
    // The selected file's path, built once at `file` so that a save allocates nothing; empty
    // while no file is selected.
    std::string outputPath;
};

}  // namespace qvn
