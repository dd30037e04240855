#include "engine/search/literal_finder.h"

#include <gtest/gtest.h>

#include <string>

namespace qz {
namespace {

TEST(LiteralFinderTest, FindsTheFirstPlaceFromAStart) {
    std::string text(100, 'a');
    text += "harbor";
    text += std::string(40, 'b') + "hxxxxr harbor";
    struct Case {
        const char* needle;
        std::size_t from;
        std::size_t expected;
    };
    const Case kCases[] = {
        {"harbor", 0, 100},   {"harbor", 101, 153}, {"harbor", 154, std::string::npos},
        {"h", 0, 100},        {"ab", 0, std::string::npos},       {"ba", 0, std::string::npos},
        {"aah", 0, 98},       {"r harbor", 0, 151}, {"hxxxxr", 0, 146}, {"harbor", 1000, std::string::npos},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.needle) + " from " + std::to_string(c.from));
        EXPECT_EQ(findLiteral(text, c.needle, c.from), c.expected);
    }
}

TEST(LiteralFinderTest, FindsTheFirstPlaceInEitherCase) {
    std::string text(70, '@');  // '@' and '`' differ only in the case bit
    text += "MeAdOw `eadow" + std::string(40, 'x') + "[meadow] meadow";
    struct Case {
        const char* needle;
        std::size_t from;
        std::size_t expected;
    };
    const Case kCases[] = {
        {"meadow", 0, 70},    {"meadow", 71, 124}, {"meadow", 125, 132}, {"meadow", 133, std::string::npos},
        {"@meadow", 0, 69},   {"`eadow", 0, 77},   {"[meadow]", 0, 123}, {"w", 76, 82},
        {"{meadow}", 0, std::string::npos},        {"x[m", 0, 122},      {"meadow", 1000, std::string::npos},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.needle) + " from " + std::to_string(c.from));
        EXPECT_EQ(findLiteralCaseless(text, c.needle, c.from), c.expected);
    }
}

}  // namespace
}  // namespace qz
