#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz {
namespace {

const TextCheckKernel kKernels[] = {TextCheckKernel::portable, TextCheckKernel::avx2, TextCheckKernel::avx512};

TEST(Utf8Test, FindsTheFirstMalformedByte) {
    const std::string ascii(37, 'a');  // puts the interesting bytes across 16- and 32-byte blocks
    const std::string accents = std::string(61, 'a') + "\xC3\xA9";  // a sequence across 64 bytes
    struct Case {
        const char* name;
        std::string text;
        std::size_t invalidAt;
    };
    const Case kCases[] = {
        {"empty", "", kValidUtf8},
        {"all lengths", ascii + "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" + ascii + "\xF4\x8F\xBF\xBF", kValidUtf8},
        {"lone continuation", ascii + "\x80", 37},
        {"cut off at the end", ascii + "\xE2\x82", 37},
        {"cut off by ascii", ascii + "\xF0\x9F\x98" + "a", 37},
        {"overlong two", ascii + "\xC0\xAF", 37},
        {"overlong three", ascii + "\xE0\x80\xAF", 37},
        {"overlong four", ascii + "\xF0\x80\x80\xAF", 37},
        {"surrogate", ascii + "\xED\xA0\x80", 37},
        {"past the last code point", ascii + "\xF4\x90\x80\x80", 37},
        {"never a lead", ascii + "\xFF", 37},
        {"after valid sequences", std::string("\xC3\xA9", 2) + ascii + "\xC3\xA9\xC3", 41},
        {"lead at a block end", std::string(15, 'a') + "\xC3\xA9" + std::string(14, 'b') + "\xE2", 31},
        {"sequences across 64 bytes", accents + std::string(60, 'b') + "\xF0\x9F\x98\x80" + ascii, kValidUtf8},
        {"four bytes cut at 64 bytes", std::string(62, 'a') + "\xF0\x9F" + std::string(64, 'b'), 62},
        {"lead ending 64 bytes", std::string(63, 'a') + "\xE2", 63},
        {"continuation after 64 bytes", std::string(64, 'a') + "\x80" + ascii, 64},
        {"invalid in a long tail", std::string(128, 'a') + accents + "\xC3", 191},
        // Long texts go four 64-byte blocks at a time.
        {"sequence across 256 bytes", std::string(254, 'a') + "\xE2\x82\xAC" + std::string(300, 'b'), kValidUtf8},
        {"lead ending 256 bytes, then ascii", std::string(255, 'a') + "\xE2" + std::string(256, 'b'), 255},
        {"continuation after 256 ascii bytes", std::string(256, 'a') + "\x80" + std::string(300, 'b'), 256},
        {"invalid in a later run", std::string(300, 'a') + accents + std::string(100, 'c') + "\x80", 463},
    };
    for (const TextCheckKernel kernel : kKernels) {
        if (!textCheckKernelAvailable(kernel)) continue;
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + ", kernel " + std::to_string(static_cast<int>(kernel)));
            EXPECT_EQ(findInvalidUtf8(c.text, kernel), c.invalidAt);
        }
    }
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findInvalidUtf8(c.text), c.invalidAt);
    }
}

// The check that counts line feeds on its way judges as the plain one, and its table holds the
// feeds before every chunk end: texts of ASCII, of accented letters and of longer sequences,
// ending before, at and after chunk ends and the vector steps, with feeds around the ends. Texts
// of nothing but feeds over several chunks hold more of them than a counter per byte can.
TEST(Utf8Test, CountingCheckNotesTheLineFeedsOfEachChunk) {
    std::string lines;
    const char* const kLines[] = {"\n", "w\xC3\xA9rd\n", "\xE2\x82\xAC\n"};
    for (int i = 0; lines.size() < 3 * kFeedChunk; ++i) lines += kLines[i % 3];
    std::vector<std::string> texts = {"",
                                      "\n",
                                      "a\r\nb",
                                      std::string(kFeedChunk, '\n'),
                                      std::string(3 * kFeedChunk + 100, '\n'),
                                      std::string(9 * kFeedChunk - 1, '\n'),
                                      lines,
                                      lines + "\r",
                                      "\r" + lines,
                                      lines + "\xC3"};
    for (const std::size_t size :
         {kFeedChunk - 1, kFeedChunk, kFeedChunk + 1, 2 * kFeedChunk + 255, 2 * kFeedChunk + 256}) {
        std::string ascii;
        for (int i = 0; ascii.size() < size; ++i) ascii += i % 2 == 0 ? "\n" : "ab\n";
        texts.push_back(ascii.substr(0, size));
        texts.push_back(ascii.substr(0, size - 2) + "\xC3\xA9");
    }
    for (const TextCheckKernel kernel : kKernels) {
        if (!textCheckKernelAvailable(kernel)) continue;
        for (const std::string& text : texts) {
            SCOPED_TRACE(std::to_string(text.size()) + " bytes, kernel " + std::to_string(static_cast<int>(kernel)));
            FeedTable feeds;
            feeds.sawCarriageReturn = true;  // filled in, whatever it held before
            const std::size_t invalidAt = findInvalidUtf8CountingFeeds(text, feeds, kernel);
            ASSERT_EQ(invalidAt, findInvalidUtf8(text, TextCheckKernel::portable));
            if (invalidAt != kValidUtf8) continue;
            EXPECT_EQ(feeds.sawCarriageReturn, text.find('\r') != std::string::npos);
            const std::size_t chunks = (text.size() + kFeedChunk - 1) / kFeedChunk;
            ASSERT_EQ(feeds.before.size(), chunks + 1);
            for (std::size_t chunk = 0; chunk <= chunks; ++chunk) {
                const std::string_view before = std::string_view(text).substr(0, chunk * kFeedChunk);
                const auto expected = static_cast<std::uint64_t>(std::count(before.begin(), before.end(), '\n'));
                EXPECT_EQ(feeds.before[chunk], expected) << "chunk " << chunk;
            }
        }
    }
}

// The vector kernels take each block one of several ways (ASCII, short sequences only, longer
// ones) and carry what a block leaves open into the next: every well-formed and malformed
// sequence, at each place around the ends of 64- and 256-byte blocks, between text of each kind
// and at the end of the text, is judged as the byte-by-byte check judges it, by the check alone
// and by the one that counts the line feeds on its way (the one the search runs).
TEST(Utf8Test, VectorKernelsAgreeAroundBlockEnds) {
    const std::string_view kPieces[] = {"\xC3\xA9",
                                        "\xE2\x82\xAC",
                                        "\xF0\x9F\x98\x80",
                                        "\xF4\x8F\xBF\xBF",
                                        "\xE0\xA0\x80",
                                        "\xED\x9F\xBF",
                                        "\xC3",
                                        "\xE2\x82",
                                        "\xF0\x9F\x98",
                                        "\xE0\x80\xAF",
                                        "\xED\xA0\x80",
                                        "\xF4\x90\x80\x80",
                                        "\xF0\x80\x80\xAF",
                                        "\xC0\xAF",
                                        "\xC1\xBF",
                                        "\x80",
                                        "\xBF\x80",
                                        "\xFF",
                                        "\xF5\x80\x80\x80",
                                        "\xC3\xA9\xA9",
                                        "\xC2\xC2\x80"};
    const std::string_view kFillers[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3\xA9z\r\n"};
    const auto fill = [](std::string_view filler, std::size_t size) {
        std::string text;
        while (text.size() + filler.size() <= size) text += filler;
        return text + std::string(size - text.size(), 'a');
    };
    std::vector<std::size_t> offsets;
    for (const std::size_t end : {32, 64, 96, 128, 160, 256, 320}) {
        for (std::size_t at = end - 4; at <= end + 2; ++at) offsets.push_back(at);
    }
    for (const TextCheckKernel kernel : {TextCheckKernel::avx2, TextCheckKernel::avx512}) {
        if (!textCheckKernelAvailable(kernel)) continue;
        for (const std::string_view before : kFillers) {
            for (const std::string_view after : kFillers) {
                for (const std::string_view piece : kPieces) {
                    for (const std::size_t offset : offsets) {
                        const std::size_t used = offset + piece.size();
                        for (const std::size_t tail :
                             {std::size_t{0}, std::size_t{3}, 64 - used % 64, 300 - used % 64}) {
                            const std::string text = fill(before, offset) + std::string(piece) + fill(after, tail);
                            const std::size_t expected = findInvalidUtf8(text, TextCheckKernel::portable);
                            FeedTable feeds;
                            if (findInvalidUtf8(text, kernel) != expected ||
                                findInvalidUtf8CountingFeeds(text, feeds, kernel) != expected) {
                                ADD_FAILURE() << "kernel " << static_cast<int>(kernel) << " piece at " << offset
                                              << ", tail " << tail << ", " << text.size() << " bytes";
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace qz
