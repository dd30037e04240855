/*
 * Checks that joinedTexts puts the separator between every two neighbours, counting empty texts,
 * with cases for an empty list, one text and multi-character separators.
 */
#include "work/command_text/option_parts.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(JoinedTexts, PutsTheSeparatorBetweenEveryTwoTextsEmptyOnesIncluded)
{
    struct Case {
        std::vector<std::string> texts;
        const char* separator;
        const char* joined;
    };
    const Case kCases[] = {
        {{}, ",", ""},          {{"a"}, ",", "a"},           {{"a", "b", "c"}, ",", "a,b,c"},
        {{"", "b"}, " ", " b"}, {{"a", "", ""}, " ", "a  "}, {{"a", "b"}, ", ", "a, b"},
    };
    for (const Case& c : kCases) {
        // Each case's expected text serves as its trace label.
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(joinedTexts(c.texts, c.separator), c.joined);
    }
}

}  // namespace
}  // namespace qv
