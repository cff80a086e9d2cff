// Makes the seed corpus of the fuzz targets from scenarios:
//   make_fuzz_seeds OUT SCENARIO...
// writes, for each scenario NAME.kscn, OUT/chat_lines/NAME (its chat lines and the directives
// that the targets play), OUT/command_file/NAME (its `:file` blocks apart at NUL bytes, when it
// has any) and OUT/saved_region/NAME (the save region after those lines, then the lines); and
// a few command_file seeds of its own whose files load each other under several spellings and
// whose folders hold links, FIFOs and folders.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mission/core/save_region.h"
#include "tests/fuzz/fuzz_game.h"

namespace {

namespace fs = std::filesystem;

struct ScenarioParts {
    std::string play;                // the lines the targets play, each ended by a line feed
    std::vector<std::string> files;  // the content of each `:file` block
};

ScenarioParts readScenario(const fs::path& path) {
    ScenarioParts parts;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(":file", 0) == 0) {
            std::string content;
            while (std::getline(in, line) && line != ":end") content += line + "\n";
            parts.files.push_back(content);
        } else if (!line.empty() && line[0] != '#' && line != ":init") {
            parts.play += line + "\n";
        }
    }
    return parts;
}

void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_fuzz_seeds OUT SCENARIO...\n";
        return 1;
    }
    const fs::path out = fs::absolute(argv[1]);
    std::vector<fs::path> scenarios;
    for (int i = 2; i < argc; ++i) scenarios.push_back(fs::absolute(argv[i]));

    for (const fs::path& scenario : scenarios) {
        const std::string name = scenario.parent_path().filename().string() + "_" +
                                 scenario.stem().string();
        const ScenarioParts parts = readScenario(scenario);
        write(out / "chat_lines" / name, parts.play);
        if (!parts.files.empty()) {
            std::string files;
            for (std::size_t i = 0; i < parts.files.size() && i < 3; ++i) {
                files += (i == 0 ? "" : std::string(1, '\0')) + parts.files[i];
            }
            write(out / "command_file" / name, files);
        }
        fuzzing::InputGame game;
        fuzzing::play(fuzzing::splitLines(parts.play));
        const unsigned char* region = game.session().region().bytes;
        if (region == nullptr) continue;  // the scenario unloaded the module
        write(out / "saved_region" / name,
              std::string(reinterpret_cast<const char*>(region), kSaveRegionSize) + parts.play);
    }
    // Files apart at NUL bytes, then the layout of further entries (makeFolderEntries).
    const std::string nul(1, '\0');
    const std::pair<const char*, std::string> kFolderSeeds[] = {
        {"spellings", "load \\a\nload \\\\a\nload /a\nload la\nload b\nversion" + nul +
                          "load \\\\a\nload /b\nversion" + nul + nul + "link la 0"},
        {"not_plain", "load fifo\nload dir\nload zero\nload out\nload gone\nfile fifo\n"
                      "save version\nfile out\nsave version\nfile gone\nsave version\n"
                      "file null\nsave version\nversion" +
                          nul + nul + nul +
                          "fifo fifo\ndir dir\nlink zero 5\nlink out 4\nlink gone 8\n"
                          "link null 6"},
        {"sub_links", "load sub\\up\nload sub\\b\nload away\\b\nversion" + nul + "version" +
                          nul + nul + "sub sub\nlink sub\\up 3\nlink sub\\b 1\nlink away 9"},
    };
    for (const auto& [name, bytes] : kFolderSeeds) {
        write(out / "command_file" / (std::string("folder_") + name), bytes);
    }
    return 0;
}
