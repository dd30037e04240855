/*
 * Tests findInvalidUtf8 and checkText: the offset of the first malformed byte, or kValidUtf8 when
 * there is none, and the count of line ends. The 37-byte ASCII prefix puts each tested sequence
 * past the first 16-byte blocks, so the block scan has to hand over to byte-by-byte decoding
 * partway through.
 */
#include "engine/regex/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace qz {
namespace {

TEST(Utf8Test, FindsTheFirstMalformedByte) {
    const std::string ascii(37, 'a');  // puts the interesting bytes across 16-byte blocks
    struct Case {
        const char* name;
        std::string text;
        std::size_t invalidAt;
    };
    // The offset is that of the lead byte of the bad sequence, so the cut-off "\xE2\x82" reports
    // 37. Worked offsets: "after valid sequences" is 2 + 37 + 2 = 41, and "lead at a block end" is
    // 15 + 2 + 14 = 31.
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
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findInvalidUtf8(c.text), c.invalidAt);
    }
}

TEST(Utf8Test, CountsLineEndsAsLineModeSplitsLines) {
    struct Case {
        std::string text;
        std::uint64_t lineEnds;
        bool carriageReturns;
    };
    // "\r\n" counts as one line end, and so does a lone "\r". In "a\r\nb\rc\r" there are 3.
    // Sixty-three "\r", the last joined with "\n", make 63 ends, and the final "\n" makes 64.
    const Case kCases[] = {
        {"", 0, false},
        {"a\nb\n\n", 3, false},
        {"a\r\nb\rc\r", 3, true},
        {std::string(31, 'x') + "\r\n" + std::string(40, 'y') + "\r", 2, true},  // "\r\n" across 32 bytes
        {std::string(63, '\r') + "\n\xC3\xA9\n", 64, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text.size());
        const TextCheck check = checkText(c.text);
        EXPECT_EQ(check.invalidAt, kValidUtf8);
        EXPECT_EQ(check.lineEnds, c.lineEnds);
        EXPECT_EQ(check.hasCarriageReturns, c.carriageReturns);
    }
}

}  // namespace
}  // namespace qz
