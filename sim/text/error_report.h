// The module's error reports begin with their category; news and replies carry none.
#pragma once

#include <string_view>

namespace sim {

inline bool isErrorReport(std::string_view text) {
    for (std::string_view category : {"Format error: ", "Logic error: ", "Internal error: ",
                                      "Filesystem error: ", "Out of memory: "}) {
        if (text.substr(0, category.size()) == category) return true;
    }
    return false;
}

}  // namespace sim
