/*
 * Checks the ASCII helpers against tables of inputs: splitAt must keep empty pieces at either end
 * and between adjacent separators, and lower-casing must change only A-Z while every other byte,
 * UTF-8 sequences included, stays as it is.
 */
#include "engine/text/text_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace qz {
namespace {

TEST(TextScanTest, SplitAtKeepsEveryPieceEmptyOnesIncluded) {
    struct Case {
        std::string_view text;
        char separator;
        std::vector<std::string_view> pieces;
    };
    const Case kCases[] = {
        {"", ',', {""}},
        {"a", ',', {"a"}},
        {"a,b", ',', {"a", "b"}},
        {"a,,b", ',', {"a", "", "b"}},
        {",a,", ',', {"", "a", ""}},
        {"qz  list", ' ', {"qz", "", "list"}},
        {"/usr/bin:/bin", ':', {"/usr/bin", "/bin"}},
    };
    for (const Case& c : kCases) {
        // One test runs every case, so the input is named in the output of any failure.
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(splitAt(c.text, c.separator), c.pieces);
    }
}

TEST(TextScanTest, LowerCasingTouchesOnlyAsciiLetters) {
    EXPECT_EQ(toLowerAscii("Photos.TGZ"), "photos.tgz");
    EXPECT_EQ(toLowerAscii("\xC3\x89t\xC3\xA9 [A-Z@]"), "\xC3\x89t\xC3\xA9 [a-z@]");  // UTF-8 bytes stay
    EXPECT_EQ(toLowerAscii('Q'), 'q');
    EXPECT_EQ(toLowerAscii('\xC9'), '\xC9');
    EXPECT_TRUE(equalsIgnoringCase("C:\\Users", "c:\\USERS"));
    // These two-byte sequences differ only above ASCII, where nothing is folded, so they stay
    // unequal.
    EXPECT_FALSE(equalsIgnoringCase("\xC3\x89", "\xC3\xA9"));
}

}  // namespace
}  // namespace qz
