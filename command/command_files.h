// Naming of command files: fl_file\<name>.txt below the current directory.
#pragma once

#include <string>

namespace qvn {

// The path of a command file as the platform opens it: on Windows fl_file\<name>.txt, backslashes
// and all; natively every backslash becomes a folder separator.
std::string commandFilePath(const char* name);

}  // namespace qvn
