// The command file that `file NAME` chose, followed from the chat lines the module accepted:
// the module keeps its choice outside the save region, where the simulator cannot read it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim {

class CommandFileChoice {
public:
    static constexpr std::string_view kFileCommand = "file ";

    bool chosen() const { return name_.has_value(); }
    // The lines the chosen file holds now; -1 when none is chosen or it cannot be read.
    long linesOfChosenFile() const;
    // What an accepted chat line did to command files: "commands now go to fl_file/mine.txt",
    // "3 lines added to fl_file/mine.txt"; empty for a line of another command.
    std::string afterAccepted(const std::string& typed, long linesBefore);
    // The module was loaded anew: it has chosen nothing.
    void forget() { name_.reset(); }
    // The chat line that makes a module loaded anew choose the same file; empty when none is
    // chosen.
    std::string choosingLine() const { return name_ ? std::string(kFileCommand) + *name_ : ""; }

private:
    std::string shownPath() const;
    std::optional<std::string> name_;
};

}  // namespace sim
