// The language server fed any bytes as its standard input: framing, JSON and the messages'
// parameters, in two pieces split where the input's first byte says. The server is initialized
// first, so that the input's requests reach the service.
#include <string_view>

#include "sim/language/language_service.h"
#include "sim/language/lsp_framing.h"
#include "sim/language/lsp_server.h"
#include "tests/fuzz/fuzz_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::InputGame game;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    sim::LanguageService service(game.session().runner());
    service.configure({200, 0});
    sim::LspServer server(service, [](const std::string&) {});
    server.handle(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})");
    sim::FrameReader reader;
    const std::size_t split = input.empty() ? 0 : static_cast<unsigned char>(input[0]) % (input.size() + 1);
    for (const std::string_view piece : {input.substr(0, split), input.substr(split)}) {
        reader.feed(piece);
        sim::FrameReader::Frame frame;
        while (reader.next(frame)) {
            if (!frame.error.empty()) {
                server.refuseFrame(frame.error);
            } else if (!server.handle(frame.body)) {
                return 0;
            }
        }
    }
    return 0;
}
