/*
 * Checks countLineEnds on each line-count kernel the machine offers. The first test gives each
 * kernel texts with known counts. It also splits each text every 37 bytes and expects the two
 * halves to add up to the whole. The one exception is a cut that separates a "\r\n", which then
 * counts twice. The second test compares each vector kernel with the portable one over every
 * prefix and suffix of a mixed text, with carriageReturns both off and on.
 */
#include "engine/search/line_ends.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace qz {
namespace {

// Kernels that the CPU cannot run are skipped at run time by lineCountKernelAvailable, so listing
// all four is harmless on any machine.
constexpr LineCountKernel kKernels[] = {LineCountKernel::portable, LineCountKernel::sse2, LineCountKernel::avx2,
                                        LineCountKernel::avx512};

TEST(LineEndsTest, CountsLineEndsAsLineModeSplitsLines) {
    struct Case {
        const char* name;
        std::string text;
        // When false, only "\n" ends a line: "a\r\nb\rc\r" then counts 1 instead of 3.
        bool carriageReturns;
        std::uint64_t lineEnds;
    };
    // For "many returns", the 301 is 299 lone "\r", the last "\r" joined with the following "\n"
    // as one end, and the final "\n"; the two bytes between them are not ends.
    const Case kCases[] = {
        {"empty", "", true, 0},
        {"newlines", "a\nb\n\n", false, 3},
        {"all three kinds", "a\r\nb\rc\r", true, 3},
        {"carriage returns not looked for", "a\r\nb\rc\r", false, 1},
        {"pair across 16 bytes", std::string(15, 'x') + "\r\n" + std::string(40, 'y') + "\r", true, 2},
        {"pair across 32 bytes", std::string(31, 'x') + "\r\n" + std::string(40, 'y') + "\r\r", true, 3},
        {"pair across 64 bytes", std::string(63, 'x') + "\r\n" + std::string(70, 'y') + "\n", true, 2},
        {"lone return ending 64 bytes", std::string(63, 'x') + "\ry" + std::string(64, 'z'), true, 1},
        {"many returns", std::string(300, '\r') + "\n\xC3\xA9\n", true, 301},
        {"long text", std::string(1000, 'a') + "\n" + std::string(9000, '\n'), false, 9001},
    };
    for (const LineCountKernel kernel : kKernels) {
        if (!lineCountKernelAvailable(kernel)) continue;
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + ", kernel " + std::to_string(static_cast<int>(kernel)));
            const char* data = c.text.data();
            EXPECT_EQ(countLineEnds(data, data + c.text.size(), c.carriageReturns, kernel), c.lineEnds);
            // Every split of the text into two counts the same ends, save a "\r\n" it cuts.
            for (std::size_t cut = 0; cut <= c.text.size(); cut += 37) {
                // A cut between '\r' and '\n' makes the first half count a lone '\r' and the
                // second half count the '\n', one more than the whole text.
                const bool cutsPair =
                    c.carriageReturns && cut > 0 && cut < c.text.size() && data[cut - 1] == '\r' && data[cut] == '\n';
                EXPECT_EQ(countLineEnds(data, data + cut, c.carriageReturns, kernel) +
                              countLineEnds(data + cut, data + c.text.size(), c.carriageReturns, kernel),
                          c.lineEnds + (cutsPair ? 1 : 0))
                    << "cut at " << cut;
            }
        }
    }
}

// The vector kernels count whole steps and then the rest of a range: every range that starts or
// ends anywhere in a text of all kinds of ends counts as a plain loop counts.
TEST(LineEndsTest, EveryRangeCountsAsThePlainLoopCounts) {
    // The three pieces repeat until the text has at least 200 bytes, so pairs, lone returns and
    // runs of ends fall at many offsets within the 16-, 32- and 64-byte steps.
    std::string text;
    for (int i = 0; text.size() < 200; ++i) text += i % 3 == 0 ? "ab\r\n" : i % 3 == 1 ? "c\rd" : "\n\r\r";
    const char* data = text.data();
    for (const LineCountKernel kernel : {LineCountKernel::sse2, LineCountKernel::avx2, LineCountKernel::avx512}) {
        if (!lineCountKernelAvailable(kernel)) continue;
        for (const bool carriageReturns : {false, true}) {
            // Each cut checks both the prefix and the suffix, so ranges are compared with every
            // start and every end byte.
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                SCOPED_TRACE("cut " + std::to_string(cut) + ", kernel " + std::to_string(static_cast<int>(kernel)));
                EXPECT_EQ(countLineEnds(data, data + cut, carriageReturns, kernel),
                          countLineEnds(data, data + cut, carriageReturns, LineCountKernel::portable));
                EXPECT_EQ(countLineEnds(data + cut, data + text.size(), carriageReturns, kernel),
                          countLineEnds(data + cut, data + text.size(), carriageReturns, LineCountKernel::portable));
            }
        }
    }
}

}  // namespace
}  // namespace qz
