/*
 * Converts between raw bytes and the C-literal form used by the trace and by `:chat`. quoteCString
 * escapes every byte outside printable ASCII. showControls escapes only control bytes and C1
 * controls and lets valid UTF-8 through. unquoteCString reads quoteCString's escapes back into
 * bytes. The two writers share appendControl and appendHex, so a control byte looks the same in a
 * quoted text as in console output.
 */
#include "sim/text/c_string.h"

#include <cstdio>

namespace sim {

namespace {

void appendHex(unsigned char c, std::string& out) {
    char hex[8];
    // The result is always four characters, so 0x1b gives \x1b; the buffer of 8 holds them and the
    // NUL.
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
}

// A control byte (below 0x20, or DEL) as the trace writes it; false for any other byte.
bool appendControl(unsigned char c, std::string& out) {
    switch (c) {
    case '\n': out += "\\n"; return true;
    case '\r': out += "\\r"; return true;
    case '\t': out += "\\t"; return true;
    default:
        // Printable ASCII and every byte from 0x80 up return false, so the caller decides how to
        // write them; 0x7F falls through to hex.
        if (c >= 0x20 && c != 0x7F) return false;
        appendHex(c, out);
        return true;
    }
}

}  // namespace

std::string quoteCString(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        // Quote and backslash are escaped so that unquoteCString can tell them apart from the
        // delimiters and from escapes.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (!appendControl(c, out)) {
            // Each byte from 0x80 up is written on its own as hex, so UTF-8 is not kept here: é,
            // which is C3 A9, becomes \xc3\xa9.
            if (c > 0x7E) {
                appendHex(c, out);
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
    return out;
}

namespace {

// The bytes of the UTF-8 sequence of two to four bytes that starts at `at`, or 0 where none does.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Leads C0 and C1, anything above F4, and a continuation byte in the lead position all give 0.
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                                                             : 0;
    // A sequence that is cut off by the end of the text, or that has a following byte not of the
    // form 10xxxxxx, counts as no sequence.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// U+0080 to U+009F in UTF-8, or a byte 0x80 to 0x9F outside a UTF-8 sequence: C1 controls, which
// some terminals obey as they obey ESC sequences (0x9B as ESC [).
bool isC1Control(std::string_view piece) {
    const auto first = static_cast<unsigned char>(piece[0]);
    if (piece.size() == 1) return first >= 0x80 && first < 0xA0;
    return piece.size() == 2 && first == 0xC2 && static_cast<unsigned char>(piece[1]) < 0xA0;
}

}  // namespace

std::string showControls(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        const std::size_t sequence = c < 0x80 ? 1 : utf8Length(text, at);
        // A byte that starts no valid sequence is taken alone, so one stray byte never swallows
        // the bytes after it.
        const std::string_view piece = text.substr(at, sequence == 0 ? 1 : sequence);
        // U+0085 arrives as C2 85 and leaves as \xc2\x85; a lone 0x9B leaves as \x9b.
        if (isC1Control(piece)) {
            for (unsigned char byte : piece) appendHex(byte, out);
        } else if (piece.size() > 1 || !appendControl(c, out)) {
            out += piece;
        }
        at += piece.size();
    }
    return out;
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool unquoteCString(std::string_view literal, std::string& text, std::string& error) {
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') {
        error = "a quoted text must start and end with a double quote";
        return false;
    }
    std::string out;
    const std::string_view body = literal.substr(1, literal.size() - 2);
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"') {
            error = "unescaped double quote inside a quoted text";
            return false;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps past the backslash. A backslash that is the last byte of the body has nothing left
        // to escape.
        if (++i == body.size()) {
            error = "a quoted text ends in a lone backslash";
            return false;
        }
        switch (body[i]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 'x': {
            // Each digit is first checked to lie inside the body, so a trailing \x or \x4 fails
            // rather than reading past the end. For example, \x41 gives 4*16+1 = 65.
            const int high = i + 1 < body.size() ? hexValue(body[i + 1]) : -1;
            const int low = i + 2 < body.size() ? hexValue(body[i + 2]) : -1;
            if (high < 0 || low < 0) {
                error = "\\x needs two hex digits";
                return false;
            }
            if (high == 0 && low == 0) {
                error = "\\x00 would end the text";
                return false;
            }
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own ++i then moves to the next byte.
            i += 2;
            break;
        }
        default:
            error = std::string("unknown escape \\") + body[i];
            return false;
        }
    }
    // `text` is written only on success, so a malformed literal leaves the caller's text as it
    // was.
    text = out;
    return true;
}

}  // namespace sim
