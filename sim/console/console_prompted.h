// Typed lines read as plain lines of standard input after a prompt, for input that is no
// console the program can drive itself.
#pragma once

#include <memory>

#include "sim/scenario/line_source.h"

namespace sim {

std::unique_ptr<LineSource> makePromptedSource();

}  // namespace sim
