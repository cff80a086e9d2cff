// Naming of command files: fl_file\<name>.txt below the current directory.
#pragma once

#include <cstddef>
#include <string>

namespace qvn {

// Whether the file and load commands take name as a command file's name. Refused: a full stop
// (no other extension, no step out of the command directory), a control character, and a last
// component (after a backslash or a slash) that Windows takes for a device in any folder: CON,
// PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, in any case, also followed by blanks or a colon.
bool isCommandFileName(const char* name);

// The path of a command file as the platform opens it: on Windows fl_file\<name>.txt, backslashes
// and all; natively every backslash becomes a folder separator.
std::string commandFilePath(const char* name);

// Windows editors (Notepad among them) may start a UTF-8 file with a byte-order mark, which is
// no part of its first line: the number of its bytes at the start of `text`, 3 or 0.
std::size_t byteOrderMarkLength(const char* text, std::size_t size);

}  // namespace qvn
