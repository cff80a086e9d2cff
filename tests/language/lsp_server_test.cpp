// The language server's framing and protocol: messages split anywhere, and every malformed or
// untimely message answered with an error while the server goes on.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "sim/language/language_service.h"
#include "sim/language/lsp_framing.h"
#include "sim/language/lsp_server.h"
#include "tests/support/game_session.h"
#include "tests/support/scratch_folder.h"

namespace {

using nlohmann::json;

// The same Frame is reused for every call; push_back copies it, so each entry keeps its own body
// or error.
std::vector<sim::FrameReader::Frame> read(sim::FrameReader& reader) {
    std::vector<sim::FrameReader::Frame> frames;
    sim::FrameReader::Frame frame;
    while (reader.next(frame)) frames.push_back(frame);
    return frames;
}

TEST(LspFraming, MessagesSplitAtEveryByteComeWhole) {
    // The middle message is written by hand: an extra header, a lower-case name, two spaces before
    // the length, and a body exactly 2 bytes long. The last body has non-ASCII bytes, so lengths
    // count bytes.
    const std::string stream = sim::frame("{\"a\":1}") + "Content-Type: x\r\ncontent-length:  2\r\n\r\n[]" +
                               sim::frame("\"\xC3\xA9\"");
    // Split runs from 0 to the full size, so the stream is cut at every byte, including before the
    // first and after the last.
    for (std::size_t split = 0; split <= stream.size(); ++split) {
        sim::FrameReader reader;
        reader.feed(std::string_view(stream).substr(0, split));
        std::vector<sim::FrameReader::Frame> frames = read(reader);
        reader.feed(std::string_view(stream).substr(split));
        for (const auto& frame : read(reader)) frames.push_back(frame);
        ASSERT_EQ(frames.size(), 3u) << "split at " << split;
        EXPECT_EQ(frames[0].body, "{\"a\":1}");
        EXPECT_EQ(frames[1].body, "[]");
        EXPECT_EQ(frames[2].body, "\"\xC3\xA9\"");
    }
}

TEST(LspFraming, HeaderBlocksWithoutASoundLengthAreRefusedAndSkipped) {
    // The four blocks have no length, a length that is not a number, one too large to fit, and the
    // length given twice. Each must give one error frame and let the next message through whole.
    for (const std::string header : {"Content-Type: x\r\n\r\n", "Content-Length: x2\r\n\r\n",
                                     "Content-Length: 99999999999999999999\r\n\r\n",
                                     "Content-Length: 1\r\nContent-Length: 1\r\n\r\n"}) {
        sim::FrameReader reader;
        reader.feed(header + sim::frame("{}"));
        const auto frames = read(reader);
        ASSERT_EQ(frames.size(), 2u) << header;
        EXPECT_FALSE(frames[0].error.empty());
        EXPECT_EQ(frames[1].body, "{}");
    }
    sim::FrameReader reader;
    // A header longer than kMostHeaderBytes gives one frame, before any blank line has come.
    reader.feed(std::string(sim::kMostHeaderBytes + 10, 'x'));
    ASSERT_EQ(read(reader).size(), 1u);
    // Once the overlong header ends, the message after it is read whole. It is the last frame,
    // whatever the reader reports before it.
    reader.feed("\r\n\r\n" + sim::frame("{}"));
    const auto frames = read(reader);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().body, "{}");
}

class LspServerTest : public testing::Test {
protected:
    // The server's answer to one message: its replies, parsed.
    std::vector<json> send(const std::string& body) {
        // Replies come only through the callback during handle, so clearing first leaves just this
        // message's answers. going keeps handle's return, which the exit notification turns false.
        replies.clear();
        going = server.handle(body);
        std::vector<json> parsed;
        for (const std::string& reply : replies) parsed.push_back(json::parse(reply));
        return parsed;
    }
    std::vector<json> request(int id, const std::string& method, const json& params = json::object()) {
        return send(json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump());
    }
    static int errorCode(const std::vector<json>& replies) {
        // 0 stands for "not exactly one error reply", so a success or several replies never match
        // an error code.
        return replies.size() == 1 && replies[0].contains("error") ? replies[0]["error"]["code"].get<int>() : 0;
    }

    testing_support::ScratchFolder folder{"lsp"};
    testing_support::GameSession game{testing_support::moduleBeside("sandbox_plymouth"), false};
    sim::LanguageService service{game.runner()};
    std::vector<std::string> replies;
    // The callback captures this and fills replies, which is declared before the server so it
    // exists first.
    sim::LspServer server{service, [this](const std::string& reply) { replies.push_back(reply); }};
    bool going = true;
};

TEST_F(LspServerTest, MalformedAndUntimelyMessagesGetErrorsAndTheServerGoesOn) {
    // A request before initialize is refused with -32002, and the server still accepts initialize
    // after it.
    EXPECT_EQ(errorCode(request(1, "textDocument/hover")), -32002);
    EXPECT_EQ(request(2, "initialize", {{"initializationOptions", {{"advance", 0}}}})[0]["id"], 2);
    const std::string uri = "file://" + (folder.commandFolder() / "a.txt").generic_string();
    const json position = {{"textDocument", {{"uri", uri}}}, {"position", {{"line", 0}, {"character", 1}}}};
    struct Case {
        std::string body;
        int code;
    };
    // The codes are parse error, invalid request, unknown method and bad params. A batch array, an
    // object id or a numeric method count as invalid requests, and a non-file uri or a non-numeric
    // advance as bad params.
    const std::vector<Case> cases = {
        {"{not json", -32700},
        {"\xFF\xFE", -32700},
        {"[1,2]", -32600},
        {R"({"jsonrpc":"2.0","id":{"x":1},"method":"shutdown"})", -32600},
        {R"({"jsonrpc":"2.0","id":3,"method":7})", -32600},
        {R"({"jsonrpc":"2.0","id":4,"method":"no/such"})", -32601},
        {R"({"jsonrpc":"2.0","id":5,"method":"textDocument/hover","params":{"textDocument":3}})", -32602},
        {R"({"jsonrpc":"2.0","id":6,"method":"textDocument/hover","params":{"textDocument":{"uri":"http://x"},"position":{"line":0,"character":0}}})", -32602},
        {R"({"jsonrpc":"2.0","id":7,"method":"initialize","params":{"initializationOptions":{"advance":"many"}}})", -32602},
    };
    for (const Case& c : cases) EXPECT_EQ(errorCode(send(c.body)), c.code) << c.body;
    // Notifications get no answer, whatever they hold; a bad one is logged.
    EXPECT_TRUE(send(R"({"jsonrpc":"2.0","method":"no/such"})").empty());
    // The malformed didOpen gets no answer of its own, only a window/logMessage notification.
    EXPECT_EQ(send(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{}})")[0]["method"],
              "window/logMessage");
    EXPECT_TRUE(send(R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":4}})").empty());

    // The document's text changes by ranges; positions past its end are held within it.
    send(json{{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
              {"params", {{"textDocument", {{"uri", uri}, {"text", "grp 0 lp3\n"}}}}}}.dump());
    const auto changed = send(json{{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
        {"params", {{"textDocument", {{"uri", uri}}},
                    {"contentChanges", {{{"range", {{"start", {{"line", 0}, {"character", 6}}},
                                                     {"end", {{"line", 0}, {"character", 8}}}}},
                                         {"text", "LP"}},
                                        {{"range", {{"start", {{"line", 9}, {"character", 0}}},
                                                     {"end", {{"line", 99}, {"character", 99}}}}},
                                         {"text", "loc 0 40,20"}}}}}}}.dump());
    // The one message is the document's fresh diagnostics, empty once "lp3" is mended.
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0]["params"]["diagnostics"].size(), 0u) << changed[0].dump();
    // The open text is kept under the game folder's fl_file folder, whatever folder the uri names.
    EXPECT_EQ(*service.text(sim::LanguageService::gameFolder(folder.commandFolder() / "a.txt") /
                            "fl_file" / "a.txt"),
              "grp 0 LP3\nloc 0 40,20");
    // Hovering at character 1 spans the word "grp", ending at character 3.
    EXPECT_EQ(request(8, "textDocument/hover", position)[0]["result"]["range"]["end"]["character"], 3);

    EXPECT_EQ(request(9, "shutdown")[0]["result"], nullptr);
    // After shutdown, every request, even a second shutdown, is an invalid request, yet only exit
    // stops the server.
    EXPECT_EQ(errorCode(request(10, "textDocument/hover", position)), -32600);
    EXPECT_EQ(errorCode(request(11, "shutdown")), -32600);
    EXPECT_TRUE(going);
    send(R"({"jsonrpc":"2.0","method":"exit"})");
    EXPECT_FALSE(going);
    // exit after a shutdown gives status 0.
    EXPECT_EQ(server.exitStatus(), 0);
}

}  // namespace
