/*
 * Serves the Language Server Protocol over two C streams. serveLanguage takes messages out with
 * FrameReader; LspServer::handle checks each one as JSON-RPC 2.0 and holds to the order
 * initialize, work, shutdown, exit. It hands requests and notifications to a short-lived Session,
 * which converts between the protocol's JSON, file URIs and UTF-16 columns and the
 * LanguageService's paths and byte columns. Each answer is framed, written and flushed at once.
 * Parameter errors become error responses for requests and log messages for notifications.
 */
#include "sim/language/lsp_server.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

#include "sim/language/language_service.h"
#include "sim/language/lsp_framing.h"

namespace sim {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// JSON-RPC's and the protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;

// A request of a method the server does not know.
struct UnknownMethod : std::exception {};
// Parameters that hold no sound value where one is needed (beside JSON of the wrong shape).
struct BadParameters : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Bytes that are not valid UTF-8 are replaced, not thrown on, so one such file cannot stop a whole
// answer; -1 writes the JSON on one line.
std::string dump(const json& message) {
    // A file's text may hold bytes that are no UTF-8 (a file saved in Windows' code page).
    return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

// -1 marks a character that is not a hex digit, which makes pathOf copy the '%' as it is.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of a file: URI ("file:///home/a/b.txt", "file:///c%3A/a/b.txt").
fs::path pathOf(const std::string& uri) {
    constexpr std::string_view kScheme = "file://";
    // Only file: URIs name a path; any other scheme becomes an invalid-parameters error for a
    // request.
    if (uri.compare(0, kScheme.size(), kScheme) != 0) {
        throw BadParameters("not a file: URI: " + uri);
    }
    std::string path;
    for (std::size_t i = kScheme.size(); i < uri.size(); ++i) {
        // Decodes %XX into one byte; a '%' without two hex digits after it is kept as typed.
        if (uri[i] == '%' && i + 2 < uri.size() && hexValue(uri[i + 1]) >= 0 &&
            hexValue(uri[i + 2]) >= 0) {
            path += static_cast<char>(hexValue(uri[i + 1]) * 16 + hexValue(uri[i + 2]));
            i += 2;
        } else {
            path += uri[i];
        }
    }
    // A Windows path comes as /C:/...
    if (path.size() > 2 && path[0] == '/' && path[2] == ':') path.erase(0, 1);
    // Normalising makes the same file give the same key in the service's document map, so
    // "/a/./b/../c.txt" and "/a/c.txt" match.
    return fs::u8path(path).lexically_normal();
}

std::string uriOf(const fs::path& path) {
    const std::string text = path.generic_u8string();
    std::string uri = text.empty() || text[0] != '/' ? "file:///" : "file://";
    constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += {'%', kHex[b >> 4], kHex[b & 15]};
        }
    }
    return uri;
}

// The bytes of one character of UTF-8 text that starts with `lead`; a byte that starts none
// stands alone.
std::size_t characterBytes(unsigned char lead) {
    // Lead bytes F0 to F4 start four bytes, E0 to EF three and C2 to DF two; ASCII and
    // continuation bytes count as one.
    return lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 1;
}

// Columns: the protocol counts UTF-16 units, the service bytes.
int utf16Column(const std::string& line, int byteColumn) {
    // A four-byte character is two UTF-16 units and any other is one. Example: in "éx", byte
    // column 3 is UTF-16 column 2.
    int units = 0;
    for (std::size_t at = 0; at < line.size() && at < static_cast<std::size_t>(byteColumn);) {
        const std::size_t bytes = characterBytes(static_cast<unsigned char>(line[at]));
        units += bytes == 4 ? 2 : 1;
        at += bytes;
    }
    return units;
}

// Converts the other way: it stops at the end of the line, so a column past it gives the line's
// length. A column inside a four-byte character lands after the whole character, and min keeps a
// cut-off character at the end within the line.
int byteColumn(const std::string& line, long long utf16) {
    std::size_t at = 0;
    for (long long units = 0; at < line.size() && units < utf16;) {
        const std::size_t bytes = characterBytes(static_cast<unsigned char>(line[at]));
        units += bytes == 4 ? 2 : 1;
        at = std::min(at + bytes, line.size());
    }
    return static_cast<int>(at);
}

// The text of line `line` of `text` (LF ends a line), empty past the end.
std::string lineText(const std::string& text, long long line) {
    std::size_t start = 0;
    for (long long i = 0; i < line; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos) return "";
        ++start;
    }
    // When no LF follows, find gives npos, the count is huge, and substr takes the rest of the
    // text; a CR before the LF stays in the line.
    return text.substr(start, text.find('\n', start) - start);
}

// The byte offset in `text` of a protocol position, held within the text.
std::size_t offsetOf(const std::string& text, const json& position) {
    const long long line = position.at("line").get<long long>();
    std::size_t start = 0;
    for (long long i = 0; i < line; ++i) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) return text.size();
        start = end + 1;
    }
    const std::string current = text.substr(start, text.find('\n', start) - start);
    return start + static_cast<std::size_t>(
                       byteColumn(current, position.at("character").get<long long>()));
}

class Session {
public:
    Session(LanguageService& service, const std::function<void(const std::string&)>& send)
        : service_(service), send_(send) {}

    // Converts a span's byte columns with the open document's text if there is one, else with the
    // line read from disk, because related places can be in files the editor has not opened.
    json range(const fs::path& path, const TextSpan& span) const {
        const std::string* text = service_.text(path);
        const std::string line = text != nullptr ? lineText(*text, span.line) : readLine(path, span.line);
        return {{"start", {{"line", span.line}, {"character", utf16Column(line, span.start)}}},
                {"end", {{"line", span.line}, {"character", utf16Column(line, span.end)}}}};
    }

    json location(const fs::path& document, const FileSpan& place) const {
        // An empty file name means the document itself; any other is taken relative to the
        // document's game folder and normalised, like the paths pathOf makes.
        const fs::path path = place.file.empty()
                                  ? document
                                  : (LanguageService::gameFolder(document) / fs::u8path(place.file))
                                        .lexically_normal();
        return {{"uri", uriOf(path)}, {"range", range(path, place.span)}};
    }

    void publish(const fs::path& path) {
        json list = json::array();
        for (const Diagnostic& found : service_.diagnostics(path)) {
            // Severity 1 marks a refusal and 2 a warning.
            json diagnostic = {{"range", range(path, found.span)},
                               {"severity", found.error ? 1 : 2},
                               {"source", "kestrane"},
                               {"message", found.message}};
            if (!found.code.empty()) diagnostic["code"] = found.code;
            if (!found.related.empty()) {
                json related = json::array();
                for (const FileSpan& place : found.related) {
                    // Every step of a finding's path is linked with the same message.
                    related.push_back({{"location", location(path, place)}, {"message", "ran here"}});
                }
                diagnostic["relatedInformation"] = related;
            }
            list.push_back(diagnostic);
        }
        notify("textDocument/publishDiagnostics", {{"uri", uriOf(path)}, {"diagnostics", list}});
    }

    void notify(const std::string& method, const json& params) {
        send_(dump({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}));
    }

    void configure(const json& options) {
        if (!options.is_object()) return;
        LanguageSettings settings = service_.settings();
        // A missing key keeps the current value, and clamp keeps the value between 0 and the
        // largest int. A value that is not a number throws a JSON error, which handle catches.
        settings.advance = std::clamp(options.value("advance", settings.advance), 0LL, 2147483647LL);
        settings.defend = std::clamp(options.value("defend", settings.defend), 0LL, 2147483647LL);
        service_.configure(settings);
    }

    // A notification's work; false for a method it does not know.
    bool notification(const std::string& method, const json& params) {
        if (method == "textDocument/didOpen") {
            const json& document = params.at("textDocument");
            const fs::path path = pathOf(document.at("uri").get<std::string>());
            service_.open(path, document.at("text").get<std::string>());
            publish(path);
        } else if (method == "textDocument/didChange") {
            const fs::path path = pathOf(params.at("textDocument").at("uri").get<std::string>());
            const std::string* held = service_.text(path);
            // A change to a document that was never opened is ignored.
            if (held == nullptr) return true;
            std::string text = *held;
            // Changes apply in order, each to the text the previous one left; a change with no
            // range replaces the whole text.
            for (const json& change : params.at("contentChanges")) {
                const std::string replacement = change.at("text").get<std::string>();
                if (!change.contains("range")) {
                    text = replacement;
                    continue;
                }
                const std::size_t start = offsetOf(text, change.at("range").at("start"));
                // max turns an end before the start into an insertion at the start, so the length
                // is never negative.
                const std::size_t end = std::max(start, offsetOf(text, change.at("range").at("end")));
                text.replace(start, end - start, replacement);
            }
            // Opening again clears the service's caches, and publish then checks the new text.
            service_.open(path, std::move(text));
            publish(path);
        } else if (method == "textDocument/didClose") {
            const fs::path path = pathOf(params.at("textDocument").at("uri").get<std::string>());
            service_.close(path);
            // An empty list clears the diagnostics the editor still shows for the closed file.
            notify("textDocument/publishDiagnostics", {{"uri", uriOf(path)}, {"diagnostics", json::array()}});
        } else if (method == "workspace/didChangeConfiguration") {
            const json settings = params.value("settings", json::object());
            // Settings that are not an object become null, which configure ignores.
            configure(settings.is_object() ? settings.value("kestrane", json::object()) : json());
        } else {
            // $/cancelRequest: requests are answered in the order they come, each before the
            // next is read, so none is still waiting when its cancellation comes.
            return method == "initialized" || method == "textDocument/didSave" ||
                   method.compare(0, 2, "$/") == 0;
        }
        return true;
    }

    // A request's result; throws for a method it does not know.
    json request(const std::string& method, const json& params) {
        // These four share the path and column conversion; a document that is not open gets a null
        // result.
        if (method == "textDocument/hover" || method == "textDocument/completion" ||
            method == "textDocument/definition" || method == "textDocument/references") {
            const fs::path path = pathOf(params.at("textDocument").at("uri").get<std::string>());
            const std::string* text = service_.text(path);
            if (text == nullptr) return nullptr;
            const int line = params.at("position").at("line").get<int>();
            // The column is converted on the open text's line, so the service receives byte
            // columns.
            const int column = byteColumn(lineText(*text, line),
                                          params.at("position").at("character").get<long long>());
            if (method == "textDocument/hover") {
                const std::optional<Hover> hover = service_.hover(path, line, column);
                if (!hover) return nullptr;
                return {{"contents", {{"kind", "markdown"}, {"value", hover->markdown}}},
                        {"range", range(path, hover->span)}};
            }
            if (method == "textDocument/completion") {
                json items = json::array();
                for (const Completion& completion : service_.completions(path, line, column)) {
                    json item = {{"label", completion.label}, {"insertText", completion.insert}};
                    if (!completion.detail.empty()) item["detail"] = completion.detail;
                    items.push_back(item);
                }
                return items;
            }
            json locations = json::array();
            const auto places = method == "textDocument/definition"
                                    ? service_.definition(path, line, column)
                                    : service_.references(path, line, column);
            for (const FileSpan& place : places) locations.push_back(location(path, place));
            return locations;
        }
        if (method == "textDocument/documentSymbol") {
            const fs::path path = pathOf(params.at("textDocument").at("uri").get<std::string>());
            json symbols = json::array();
            for (const OutlineEntry& entry : service_.outline(path)) {
                // The protocol's kinds: Struct, Constant, Event, Event, Module.
                constexpr int kKinds[] = {23, 14, 24, 24, 2};
                const json where = range(path, entry.span);
                // The kind indexes kKinds, so the array must follow the order of
                // OutlineEntry::Kind.
                symbols.push_back({{"name", entry.name}, {"detail", entry.detail},
                                   {"kind", kKinds[static_cast<int>(entry.kind)]},
                                   {"range", where}, {"selectionRange", where}});
            }
            return symbols;
        }
        if (method == "textDocument/codeAction") {
            const std::string uri = params.at("textDocument").at("uri").get<std::string>();
            const fs::path path = pathOf(uri);
            const json& lines = params.at("range");
            json actions = json::array();
            for (const Mend& mend : service_.mends(path, lines.at("start").at("line").get<int>(),
                                                   lines.at("end").at("line").get<int>())) {
                json edit = {{"range", range(path, mend.span)}, {"newText", mend.text}};
                // Each mend becomes a quick fix that replaces its span, keyed by the URI as
                // received so the editor matches it to its document.
                actions.push_back({{"title", mend.title}, {"kind", "quickfix"},
                                   {"edit", {{"changes", {{uri, json::array({edit})}}}}}});
            }
            return actions;
        }
        if (method == "textDocument/inlayHint") {
            const fs::path path = pathOf(params.at("textDocument").at("uri").get<std::string>());
            json hints = json::array();
            for (const InlayHint& hint : service_.inlayHints(path)) {
                // A zero-width span is built only to convert the column; the start of its range is
                // the hint's position.
                const json where = range(path, {hint.line, hint.column, hint.column});
                hints.push_back({{"position", where.at("start")}, {"label", hint.label},
                                 {"paddingLeft", true}});
            }
            return hints;
        }
        // handle turns this into a method-not-found error for the request.
        throw UnknownMethod();
    }

private:
    // A line of a file no document holds, for the columns of a place in it.
    static std::string readLine(const fs::path& path, int line) {
        // Reads lines up to `line` and returns the last one read; a file that cannot be opened
        // gives empty text.
        std::ifstream in(path, std::ios::binary);
        std::string text;
        for (int i = 0; i <= line && std::getline(in, text); ++i) {
        }
        return text;
    }

    LanguageService& service_;
    // A reference to the server's function, which is valid because a Session lives only within one
    // handle call.
    const std::function<void(const std::string&)>& send_;
};

// The sync kind 2 asks the editor to send ranged edits, which the didChange handler applies; a
// blank triggers completion.
json capabilities() {
    return {{"textDocumentSync", {{"openClose", true}, {"change", 2}}},
            {"hoverProvider", true},
            {"completionProvider", {{"triggerCharacters", {" "}}}},
            {"definitionProvider", true},
            {"referencesProvider", true},
            {"documentSymbolProvider", true},
            {"codeActionProvider", true},
            {"inlayHintProvider", true}};
}

}  // namespace

LspServer::LspServer(LanguageService& service, std::function<void(const std::string&)> send)
    : service_(service), send_(std::move(send)) {}

// The id is null because the message that failed could not be read, so its id is unknown.
void LspServer::refuseFrame(const std::string& error) {
    send_(dump({{"jsonrpc", "2.0"}, {"id", nullptr},
                {"error", {{"code", kParseError}, {"message", error}}}}));
}

bool LspServer::handle(const std::string& body) {
    const auto answer = [&](const json& id, const json& result) {
        send_(dump({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}}));
    };
    const auto refuse = [&](const json& id, int code, const std::string& message) {
        send_(dump({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}}));
    };
    // Parsing with exceptions off gives a discarded value instead of throwing on text that is not
    // JSON.
    const json message = json::parse(body, nullptr, false);
    if (message.is_discarded()) {
        refuseFrame("the message is no JSON");
        return true;
    }
    const bool hasId = message.is_object() && message.contains("id");
    // Only an integer or string id is kept; any other id becomes null and makes the message an
    // invalid request. Example: an id of 1.5 gives an error with a null id.
    const json id = hasId && (message["id"].is_number_integer() || message["id"].is_string())
                        ? message["id"]
                        : json(nullptr);
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string() ||
        (hasId && id.is_null())) {
        // A response to a request of the server's comes without a method: it asks none.
        if (message.is_object() && hasId && !id.is_null() && !message.contains("method")) return true;
        refuse(id, kInvalidRequest, "not a request or notification of JSON-RPC 2.0");
        return true;
    }
    const std::string method = message["method"].get<std::string>();
    // Missing params read as an empty object, so the .at calls on them throw JSON errors that are
    // caught below.
    const json params = message.value("params", json::object());
    // exit ends the serving loop at any point, even before initialize.
    if (method == "exit") return false;
    Session session(service_, send_);
    try {
        // After shutdown every request is refused and every notification dropped until exit.
        if (shutDown_) {
            if (hasId) refuse(id, kInvalidRequest, "the server is shut down: only exit is taken");
        } else if (method == "initialize") {
            // An initialize sent as a notification has no id to answer, so it is ignored.
            if (!hasId) return true;
            if (params.is_object()) session.configure(params.value("initializationOptions", json()));
            initialized_ = true;
            answer(id, {{"capabilities", capabilities()},
                        {"serverInfo", {{"name", "kestrane-sim"}}}});
        } else if (!initialized_) {
            // A notification before initialize is dropped without an answer.
            if (hasId) refuse(id, kServerNotInitialized, "initialize comes first");
        } else if (method == "shutdown") {
            shutDown_ = true;
            answer(id, nullptr);
        } else if (!hasId) {
            // The result is ignored, so an unknown notification is dropped without a reply.
            session.notification(method, params);
        } else {
            try {
                answer(id, session.request(method, params));
            } catch (const UnknownMethod&) {
                refuse(id, kMethodNotFound, "no method " + method);
            }
        }
    } catch (const BadParameters& error) {
        if (hasId) refuse(id, kInvalidParams, error.what());
    } catch (const json::exception& error) {
        if (hasId) {
            refuse(id, kInvalidParams, std::string("the parameters of ") + method + ": " + error.what());
        } else {
            session.notify("window/logMessage",
                           {{"type", 1}, {"message", "the parameters of " + method + ": " + error.what()}});
        }
    } catch (const std::exception& error) {
        // Any other failure answers a request with an internal error and is dropped for a
        // notification.
        if (hasId) refuse(id, kInternalError, error.what());
    }
    return true;
}

// Handles every complete message in the buffer, then reads exactly wanted() bytes. fread blocks
// until it has that many bytes or reaches the end of input, so the server never waits for bytes
// the client will only send after it gets an answer. A read of 0 bytes ends the loop.
int serveLanguage(LanguageService& service, std::FILE* in, std::FILE* out) {
    LspServer server(service, [out](const std::string& body) {
        const std::string bytes = frame(body);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        // Each message is flushed at once, so the client sees an answer before it sends the next
        // message.
        std::fflush(out);
    });
    FrameReader reader;
    std::string chunk;
    for (;;) {
        FrameReader::Frame message;
        while (reader.next(message)) {
            if (!message.error.empty()) {
                server.refuseFrame(message.error);
            } else if (!server.handle(message.body)) {
                return server.exitStatus();
            }
        }
        chunk.resize(reader.wanted());
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
        if (got == 0) return server.exitStatus();
        reader.feed(std::string_view(chunk.data(), got));
    }
}

}  // namespace sim
