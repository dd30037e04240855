/*
 * Checks RunFinder against a brute-force scan. For each case and each start offset up to and
 * including the text's end, the finder must return the same answer as plainFind. That answer is
 * the first place where `length` consecutive bytes all belong to the given set, or npos.
 */
#include "engine/search/run_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qz {
namespace {

// Casting through unsigned char sets bytes above 0x7F, such as the two bytes of the é pair, at
// bitset indices 128–255 rather than at a negative index.
ByteRun runOf(std::string_view bytes, std::size_t length) {
    ByteRun run;
    for (const char c : bytes) run.bytes.set(static_cast<unsigned char>(c));
    run.length = length;
    return run;
}

// The first place at or after `from` where `length` bytes of `bytes` begin, one place at a time.
std::size_t plainFind(std::string_view text, std::size_t from, std::string_view bytes, std::size_t length) {
    // Testing `start <= text.size()` first keeps `text.size() - start` from wrapping. The loop
    // stops at the first start too close to the end, because every later start is closer still.
    // For "aaa" with length 3, start 0 gives 3 >= 3, and start 1 gives 2 < 3 and ends the loop.
    for (std::size_t start = from; start <= text.size() && text.size() - start >= length; ++start) {
        bool all = true;
        for (std::size_t i = start; i < start + length && all; ++i) all = bytes.find(text[i]) != std::string_view::npos;
        if (all) return start;
    }
    return std::string_view::npos;
}

TEST(RunFinderTest, FindsTheFirstRunFromEveryStart) {
    struct Case {
        std::string text;
        const char* bytes;
        std::size_t length;
    };
    std::string words;  // runs of every length up to 12, in different orders
    // Word i has 1 + (i*7)%12 copies of 'a', 'b' or 'c' (by i%3), so i=0 gives "a", i=1 "bbbbbbbb"
    // and i=2 "ccc". Spaces part the words, so no run of "abc" exceeds 12, the length-13 case must
    // find nothing, and only "abc " can reach 40.
    for (std::size_t i = 0; i < 200; ++i) words += std::string(1 + (i * 7) % 12, static_cast<char>('a' + i % 3)) + " ";
    const Case kCases[] = {
        {"", "a", 1},
        {"a", "a", 1},
        {"a", "a", 2},
        {"xaaxaaa", "a", 3},
        {"aaa", "a", 3},
        {"aaaa", "a", 3},
        {"ab\xC3\xA9"
         "ab\xC3\xA9"
         "abab",
         "ab", 4},
        {"12-34-567-8901", "0123456789-", 5},
        {"12-34-567-8901", "0123456789", 4},
        {words, "abc", 10},
        {words, "ab", 11},
        {words, "a", 12},
        {words, "abc", 13},
        {words, "abc ", 40},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text.substr(0, 40) + " / " + c.bytes + " x " + std::to_string(c.length));
        const RunFinder finder(runOf(c.bytes, c.length));
        // Running `from` up to text.size() inclusive also checks the empty tail, where both sides
        // must give npos.
        for (std::size_t from = 0; from <= c.text.size(); ++from) {
            ASSERT_EQ(finder.find(c.text, from), plainFind(c.text, from, c.bytes, c.length)) << "from " << from;
        }
    }
}

}  // namespace
}  // namespace qz
