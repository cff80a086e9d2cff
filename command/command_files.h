// Naming of command files: fl_file\<name>.txt below the current directory.
#pragma once

#include <string>

namespace qvn {

// Whether the file and load commands take name as a command file's name. Refused: a full stop
// (no other extension, no step out of the command directory), a control character, and a last
// component (after a backslash or a slash) that Windows takes for a device in any folder: CON,
// PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, in any case, also followed by blanks or a colon.
bool isCommandFileName(const char* name);

// The path of a command file as the module names it, backslashes and all.
std::string commandFilePath(const char* name);

// The same path as the platform opens it (natively, backslashes become folder separators).
std::string platformPath(const std::string& path);

}  // namespace qvn
