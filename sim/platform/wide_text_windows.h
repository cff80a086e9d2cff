// Windows speaks UTF-16 in its wide calls; the simulator's text is UTF-8. The wide calls are the
// only ones that take every file name: the narrow ones know only the system's code page.
#pragma once

#include <windows.h>

#include <string>

namespace sim {

std::string utf8FromWide(const wchar_t* text);
std::wstring wideFromUtf8(const std::string& text);

// The full path of a loaded module's file (null: the program's own), empty when unknown.
std::wstring modulePath(HMODULE module);

}  // namespace sim
