// Makes the seed corpus of the fuzz targets from scenarios:
//   make_fuzz_seeds OUT SCENARIO...
// writes, for each scenario NAME.kscn, OUT/chat_lines/NAME (its chat lines and the directives
// that the targets play), OUT/command_file/NAME (its `:file` blocks apart at NUL bytes, when it
// has any) and OUT/saved_region/NAME (the save region after those lines, then the lines); and
// a few command_file seeds of its own whose files load each other under several spellings and
// whose folders hold links, FIFOs and folders; and OUT/lsp_messages/NAME, a few sessions of the
// language server, each message framed.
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

// Messages to the language server (initialized already) about a document of the game folder.
std::vector<std::pair<std::string, std::vector<std::string>>> lspSessions() {
    const std::string rpc = R"({"jsonrpc":"2.0",)";
    const std::string doc = R"("textDocument":{"uri":"file://fl_file/a.txt"})";
    const auto at = [&](int line, int character) {
        return doc + R"(,"position":{"line":)" + std::to_string(line) + R"(,"character":)" +
               std::to_string(character) + "}";
    };
    const std::string open =
        rpc + R"("method":"textDocument/didOpen","params":{"textDocument":)"
              R"({"uri":"file://fl_file/a.txt","languageId":"kestrane","version":1,"text":)"
              R"("grp 0 lp3 \u00e9\nloc 0 40,20\ntime 0 0 1000\nspwn 0 0\nevnt 500\nload a\n"}}})";
    const auto request = [&](int id, const std::string& method, const std::string& params) {
        return rpc + R"("id":)" + std::to_string(id) + R"(,"method":")" + method +
               R"(","params":{)" + params + "}}";
    };
    return {
        {"requests",
         {open, request(1, "textDocument/hover", at(0, 7)), request(2, "textDocument/completion", at(1, 6)),
          request(3, "textDocument/definition", at(3, 5)), request(4, "textDocument/references", at(1, 4)),
          request(5, "textDocument/documentSymbol", doc), request(6, "textDocument/inlayHint", doc),
          request(7, "textDocument/codeAction",
                  doc + R"(,"range":{"start":{"line":0,"character":0},"end":{"line":5,"character":0}})"),
          request(8, "shutdown", ""), rpc + R"("method":"exit"})"}},
        {"changes",
         {open,
          rpc + R"("method":"textDocument/didChange","params":{)" + doc +
              R"(,"contentChanges":[{"range":{"start":{"line":0,"character":6},)"
              R"("end":{"line":0,"character":9}},"text":"LP"},{"text":"grp 1 lp\n"}]}})",
          rpc + R"("method":"workspace/didChangeConfiguration","params":{"settings":)"
                R"({"kestrane":{"advance":300,"defend":50}}}})",
          rpc + R"("method":"$/cancelRequest","params":{"id":1}})",
          rpc + R"("method":"textDocument/didClose","params":{)" + doc + "}}"}},
        {"malformed", {"{", request(1, "no/method", ""), request(2, "textDocument/hover", doc), "[]"}},
    };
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
    for (const auto& [name, messages] : lspSessions()) {
        std::string bytes;
        for (const std::string& body : messages) {
            bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        }
        write(out / "lsp_messages" / name, bytes);
    }
    return 0;
}
