// The line rule: a fast scan over clean text, escapes only where the scan stops.
#include "engine/loggers/visible_text.h"

#include <cstdint>
#include <cstring>

namespace qz {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// True when one of the eight bytes is below 0x20, is 0x7f or is 0x80 or above.
bool wordNeedsLook(std::uint64_t word) {
    const std::uint64_t below = (word - kOnes * 0x20) & ~word & kHighs;
    const std::uint64_t del = word ^ (kOnes * 0x7f);
    const std::uint64_t isDel = (del - kOnes) & ~del & kHighs;
    return ((word & kHighs) | below | isDel) != 0;
}

bool plainAscii(unsigned char c) { return c >= 0x20 && c != 0x7f && c < 0x80; }

// Where the first byte that is not printable ASCII stands, or the text's size.
std::size_t plainPrefix(std::string_view text) {
    const char* data = text.data();
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + at, 8);
        if (wordNeedsLook(word)) break;
    }
    while (at < text.size() && plainAscii(static_cast<unsigned char>(data[at]))) ++at;
    return at;
}

bool continuation(unsigned char c) { return (c & 0xc0) == 0x80; }

// The length of the valid UTF-8 sequence of two or more bytes at `at`, or 0.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const std::size_t left = text.size() - at;
    const unsigned char lead = byte(0);
    if (lead >= 0xc2 && lead <= 0xdf) return left >= 2 && continuation(byte(1)) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        if (left < 3 || !continuation(byte(2))) return 0;
        const unsigned char second = byte(1);
        const unsigned char low = lead == 0xe0 ? 0xa0 : 0x80;
        const unsigned char high = lead == 0xed ? 0x9f : 0xbf;  // no UTF-16 surrogates
        return second >= low && second <= high ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        if (left < 4 || !continuation(byte(2)) || !continuation(byte(3))) return 0;
        const unsigned char second = byte(1);
        const unsigned char low = lead == 0xf0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xf4 ? 0x8f : 0xbf;  // nothing past U+10FFFF
        return second >= low && second <= high ? 4 : 0;
    }
    return 0;
}

bool isC1(std::string_view text, std::size_t at) {
    return static_cast<unsigned char>(text[at]) == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0;
}

void appendHex(std::string& out, std::string_view head, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += head;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xfU];
}

// Shows the control character or stray byte at `at`; returns how many bytes it took.
std::size_t appendEscape(std::string& out, std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: appendHex(out, "\\x", c, 2);
        }
        return 1;
    }
    const std::size_t length = sequenceLength(text, at);
    if (length == 0) {
        appendHex(out, "\\x", c, 2);
        return 1;
    }
    if (length == 2 && isC1(text, at)) {
        appendHex(out, "\\u", static_cast<unsigned char>(text[at + 1]), 4);  // U+0080 to U+009F
        return 2;
    }
    out.append(text.substr(at, length));
    return length;
}

}  // namespace

bool isVisible(std::string_view text) {
    std::size_t at = plainPrefix(text);
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            if (!plainAscii(c)) return false;
            ++at;
            continue;
        }
        const std::size_t length = sequenceLength(text, at);
        if (length == 0 || (length == 2 && isC1(text, at))) return false;
        at += length;
    }
    return true;
}

void appendVisible(std::string& out, std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t plain = plainPrefix(text.substr(at));
        out.append(text.substr(at, plain));
        at += plain;
        if (at < text.size()) at += appendEscape(out, text, at);
    }
}

std::string visibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendVisible(out, text);
    return out;
}

}  // namespace qz
