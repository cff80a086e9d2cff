/*
 * Splits a byte stream into protocol messages. feed appends bytes; next looks at the unread rest
 * for the blank line that ends a header block, reads the Content-Length, and returns the body once
 * all its bytes are there; wanted tells a blocking reader how much to ask for. consumed_ counts
 * the bytes of buffer_ already returned. feed erases them before it appends, so several messages
 * can be taken out of one buffer without shifting it each time.
 */
#include "sim/language/lsp_framing.h"

#include <cctype>

namespace sim {

namespace {

constexpr std::string_view kEnd = "\r\n\r\n";
constexpr std::string_view kLength = "content-length:";

// The Content-Length of a header block; false when it has none, or none that is a number within
// bounds. Field names are read regardless of case.
bool contentLength(std::string_view header, std::size_t& length) {
    bool found = false;
    while (!header.empty()) {
        const std::size_t end = header.find("\r\n");
        std::string_view field = header.substr(0, end);
        header.remove_prefix(end == std::string_view::npos ? header.size() : end + 2);
        if (field.size() < kLength.size()) continue;
        bool named = true;
        for (std::size_t i = 0; i < kLength.size(); ++i) {
            named = named && std::tolower(static_cast<unsigned char>(field[i])) == kLength[i];
        }
        if (!named) continue;
        field.remove_prefix(kLength.size());
        while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
        if (field.empty() || found) return false;
        length = 0;
        for (const char c : field) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            length = length * 10 + static_cast<std::size_t>(c - '0');
            // The bound is checked after every digit, so length can never grow large enough to
            // overflow on the next multiply.
            if (length > kMostBodyBytes) return false;
        }
        found = true;
    }
    return found;
}

}  // namespace

void FrameReader::feed(std::string_view bytes) {
    if (consumed_ > 0) {
        buffer_.erase(0, consumed_);
        consumed_ = 0;
    }
    buffer_.append(bytes);
}

bool FrameReader::next(Frame& frame) {
    const std::string_view rest = std::string_view(buffer_).substr(consumed_);
    const std::size_t end = rest.find(kEnd);
    if (end == std::string_view::npos) {
        // A header block that is not finished yet but is still within the limit waits for more
        // bytes.
        if (rest.size() <= kMostHeaderBytes) return false;
        // No header block is that long: the bytes are dropped, all but what may begin an end.
        frame = {"", "a header block longer than " + std::to_string(kMostHeaderBytes) + " bytes"};
        // The last three bytes are kept, because "\r\n\r" may be the start of an end that the next
        // feed completes.
        consumed_ += rest.size() - (kEnd.size() - 1);
        return true;
    }
    std::size_t length = 0;
    if (end > kMostHeaderBytes || !contentLength(rest.substr(0, end), length)) {
        frame = {"", "a header block without a sound Content-Length"};
        // Only the header block is skipped; the bytes after it are read as the start of a new
        // message.
        consumed_ += end + kEnd.size();
        return true;
    }
    // The body is not all there yet, so nothing is consumed.
    if (rest.size() < end + kEnd.size() + length) return false;
    frame = {std::string(rest.substr(end + kEnd.size(), length)), ""};
    consumed_ += end + kEnd.size() + length;
    return true;
}

// Returns 1 while the reader is inside a header block or a refused one, because next reports the
// refusal. Otherwise it returns the body bytes still missing, and never less than 1. Example: a
// length of 100 with 30 bytes in hand gives 70.
std::size_t FrameReader::wanted() const {
    const std::string_view rest = std::string_view(buffer_).substr(consumed_);
    const std::size_t end = rest.find(kEnd);
    std::size_t length = 0;
    if (end == std::string_view::npos || end > kMostHeaderBytes ||
        !contentLength(rest.substr(0, end), length)) {
        return 1;
    }
    const std::size_t have = rest.size() - end - kEnd.size();
    return have >= length ? 1 : length - have;
}

std::string frame(const std::string& body) {
    // The length is the body's size in bytes, not in characters.
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace sim
