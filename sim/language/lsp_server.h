// A language server for command files: the Language Server Protocol's messages (JSON-RPC 2.0)
// answered from the language service. Documents are synchronised whole or by their changes; a
// malformed message or a request the server does not know gets an error response and the
// server goes on.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace sim {

class LanguageService;

class LspServer {
public:
    // `send` carries a message's body to the client (framing is the caller's).
    LspServer(LanguageService& service, std::function<void(const std::string&)> send);

    // One message's body, or a framing error. False once `exit` came: nothing more is read.
    bool handle(const std::string& body);
    void refuseFrame(const std::string& error);
    // The exit status: 0 when `shutdown` came before `exit`, 1 otherwise.
    int exitStatus() const { return shutDown_ ? 0 : 1; }

private:
    LanguageService& service_;
    std::function<void(const std::string&)> send_;
    bool initialized_ = false;
    bool shutDown_ = false;
};

// Serves the client on `in` and `out` until `exit` or the end of `in`; answers the exit status.
int serveLanguage(LanguageService& service, std::FILE* in, std::FILE* out);

}  // namespace sim
