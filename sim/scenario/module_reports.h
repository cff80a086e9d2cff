// The module's error reports that the help table and the hint table both name, each exactly as
// the module shows it (category and text).
#pragma once

namespace sim {

constexpr const char* kInsufficient = "Format error: Insufficient parameters";
constexpr const char* kParameterList = "Format error: Invalid parameter list";
constexpr const char* kModuleName = "Format error: Invalid module name";
constexpr const char* kParameter = "Logic error: Invalid parameter";
constexpr const char* kNoIntegrity = "Internal error: Loss of module integrity";
constexpr const char* kBadFileName = "Filesystem error: Invalid file name";
constexpr const char* kNotFound = "Filesystem error: File not found";

}  // namespace sim
