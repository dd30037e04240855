// Strict UTF-8 validation with an ASCII fast path, decoding and encoding.
#include "engine/regex/utf8.h"

#include <cstdint>
#include <cstring>

namespace qz {

namespace {

// The length of the well-formed sequence at `p` (at most `left` bytes available), or 0.
std::size_t sequenceAt(const unsigned char* p, std::size_t left, char32_t* value) {
    const unsigned char b0 = p[0];
    if (b0 < 0x80) {
        *value = b0;
        return 1;
    }
    // C0, C1, F5 to FF and a stray continuation byte all fall through to the final return 0.
    auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    // C0 and C1 are left out because they could only encode values below 0x80. For example, C3 A9
    // gives (0x03 << 6) | 0x29 = 0xE9.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (left < 2 || !continuation(p[1])) return 0;
        *value = static_cast<char32_t>(((b0 & 0x1F) << 6) | (p[1] & 0x3F));
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (left < 3 || !continuation(p[1]) || !continuation(p[2])) return 0;
        if (b0 == 0xE0 && p[1] < 0xA0) return 0;   // overlong
        if (b0 == 0xED && p[1] >= 0xA0) return 0;  // surrogate
        *value = static_cast<char32_t>(((b0 & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        return 3;
    }
    // After F0 the second byte must be at least 0x90 to reach U+10000, and after F4 it must be
    // below 0x90. The largest accepted sequence is therefore F4 8F BF BF.
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (left < 4 || !continuation(p[1]) || !continuation(p[2]) || !continuation(p[3])) return 0;
        if (b0 == 0xF0 && p[1] < 0x90) return 0;   // overlong
        if (b0 == 0xF4 && p[1] >= 0x90) return 0;  // past U+10FFFF
        *value = static_cast<char32_t>(((b0 & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) |
                                       (p[3] & 0x3F));
        return 4;
    }
    return 0;
}

}  // namespace

// Returns the offset of the lead byte of the first ill-formed sequence, or kValidUtf8. Empty text
// gives kValidUtf8.
std::size_t findInvalidUtf8(std::string_view text) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Skip ASCII sixteen bytes at a time.
        while (i + 16 <= size) {
            std::uint64_t a;
            std::uint64_t b;
            // memcpy loads the 16 bytes with no alignment needs. A high bit set in any of them
            // stops the block loop, and the bytes from that point are checked one at a time.
            std::memcpy(&a, data + i, 8);
            std::memcpy(&b, data + i + 8, 8);
            if (((a | b) & 0x8080808080808080ULL) != 0) break;
            i += 16;
        }
        if (i >= size) break;
        // After a multibyte sequence the block loop resumes at whatever offset i has reached,
        // aligned or not.
        if (data[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t value;
        const std::size_t length = sequenceAt(data + i, size - i, &value);
        if (length == 0) return i;
        i += length;
    }
    return kValidUtf8;
}

// out is cleared first. On false it keeps the values decoded before the bad sequence. Reserving
// the byte count is enough because each value takes at least one byte.
bool decodeUtf8(std::string_view text, std::u32string& out) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t value;
        const std::size_t length = sequenceAt(data + i, text.size() - i, &value);
        if (length == 0) return false;
        out.push_back(value);
        i += length;
    }
    return true;
}

// Picks the form by value range. For example, U+20AC is below 0x10000, so it becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace qz
