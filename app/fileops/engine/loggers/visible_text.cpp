// The line rule: a fast scan over clean text, escapes only where the scan stops.
#include "engine/loggers/visible_text.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/text/utf8.h"

namespace qz {

namespace {

bool plainAscii(unsigned char c) { return c >= 0x20 && c != 0x7f && c < 0x80; }

// Where the first byte that is not printable ASCII stands, or the text's size. Clean text is
// scanned sixteen bytes (or eight) at a time.
std::size_t plainPrefix(std::string_view text) {
    const char* data = text.data();
    std::size_t at = 0;
#ifdef __SSE2__
    // As signed bytes, everything from 0x80 up is negative: below 0x20 or equal to 0x7f is the test.
    const auto oddBytes = [data](std::size_t from) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        return _mm_movemask_epi8(
            _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7f))));
    };
    if (text.size() >= 16) {
        for (; at + 16 <= text.size(); at += 16) {
            if (const int mask = oddBytes(at); mask != 0) return at + static_cast<std::size_t>(__builtin_ctz(mask));
        }
        // The last bytes in one load that overlaps what was scanned, which is clean.
        if (at == text.size()) return at;
        const std::size_t last = text.size() - 16;
        const int mask = oddBytes(last);
        return mask == 0 ? text.size() : last + static_cast<std::size_t>(__builtin_ctz(mask));
    }
#else
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + at, 8);
        const std::uint64_t below = (word - kOnes * 0x20) & ~word & kHighs;
        const std::uint64_t isDel = ((word ^ (kOnes * 0x7f)) - kOnes) & ~(word ^ (kOnes * 0x7f)) & kHighs;
        if (((word & kHighs) | below | isDel) != 0) break;
    }
#endif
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

// True when the text holds a C0 control, U+007F or a C1 control (0xC2 and 0x80 to 0x9F); notes
// in `high` whether it holds bytes above ASCII.
bool holdsControl(std::string_view text, bool& high) {
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    int highs = 0;
    const auto controlAt = [&](std::size_t i) {
        return data[i] < 0x20 || data[i] == 0x7f ||
               (data[i] == 0xc2 && i + 1 < text.size() && data[i + 1] >= 0x80 && data[i + 1] < 0xa0);
    };
    std::size_t at = 0;
#ifdef __SSE2__
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        highs |= _mm_movemask_epi8(bytes);
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1f)), bytes);
        const __m128i odd = _mm_or_si128(_mm_or_si128(low, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7f))),
                                         _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xc2))));
        for (int mask = _mm_movemask_epi8(odd); mask != 0; mask &= mask - 1) {
            if (controlAt(at + static_cast<std::size_t>(__builtin_ctz(mask)))) return true;
        }
    }
#endif
    for (; at < text.size(); ++at) {
        if (controlAt(at)) return true;
        highs |= data[at] & 0x80;
    }
    high = highs != 0;
    return false;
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
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            appendHex(out, "\\x", c, 2);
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
    // No control of any range, and (where there is more than ASCII) well-formed UTF-8.
    bool high = false;
    return !holdsControl(text, high) && (!high || findInvalidUtf8(text) == kValidUtf8);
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
