// UTF-8 helpers: strict validation (no overlong forms, surrogates or code points past U+10FFFF),
// decoding to code points and encoding one code point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

inline constexpr std::size_t kValidUtf8 = static_cast<std::size_t>(-1);

// The offset of the first byte that does not start a well-formed sequence (a sequence cut off by
// the end counts as malformed), or kValidUtf8 when all of `text` is well-formed; with the fastest
// kernel this processor has.
std::size_t findInvalidUtf8(std::string_view text);

// The instruction sets the check can be done with.
enum class TextCheckKernel { portable, avx2, avx512 };

// Whether this processor can run `kernel`.
bool textCheckKernelAvailable(TextCheckKernel kernel);

// As findInvalidUtf8, with the given kernel (which must be available).
std::size_t findInvalidUtf8(std::string_view text, TextCheckKernel kernel);

// The line feeds of a text, noted by the check below: before[k] is the number of "\n" in the
// text's first k * kFeedChunk bytes, and the last entry the number in all of it.
inline constexpr std::size_t kFeedChunk = 4096;
struct FeedTable {
    std::vector<std::uint64_t> before;
    bool sawCarriageReturn = false;  // whether the text holds a "\r"
};

// As findInvalidUtf8, and fills `feeds` on the way; what it holds for a malformed text is not
// meaningful.
std::size_t findInvalidUtf8CountingFeeds(std::string_view text, FeedTable& feeds);

// As findInvalidUtf8CountingFeeds, with the given kernel (which must be available).
std::size_t findInvalidUtf8CountingFeeds(std::string_view text, FeedTable& feeds, TextCheckKernel kernel);

// Decodes all of `text` into `out`; false when it is not well-formed.
bool decodeUtf8(std::string_view text, std::u32string& out);

void appendUtf8(std::string& out, char32_t codePoint);

// The length of the sequence that starts with `lead` in well-formed text (1 to 4).
inline std::size_t utf8SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace qz
