// The framing of the Language Server Protocol: each message is a header block ("Content-Length:
// N", maybe other fields, each line ended by CR LF, an empty line last) and N bytes of JSON.
// The reader takes bytes in any pieces and hands back whole messages; a header block without a
// sound length is handed back as an error and skipped, and the bytes after it start anew.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sim {

class FrameReader {
public:
    // A message's body, or the reason its header block was refused.
    struct Frame {
        std::string body;
        std::string error;
    };

    void feed(std::string_view bytes);
    // Takes the next whole message; false when none is complete yet.
    bool next(Frame& frame);
    // How many more bytes make the next message whole, at least (1 within a header block), so
    // that a blocking reader asks for no more than will come.
    std::size_t wanted() const;

private:
    std::string buffer_;
    std::size_t consumed_ = 0;  // the bytes of buffer_ already handed back
};

// The bytes that carry `body` as one message.
std::string frame(const std::string& body);

// A header block (or a body) longer than these is refused.
constexpr std::size_t kMostHeaderBytes = 8192;
constexpr std::size_t kMostBodyBytes = 64u * 1024u * 1024u;

}  // namespace sim
