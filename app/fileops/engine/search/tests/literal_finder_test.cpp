#include "engine/search/literal_finder.h"

#include <gtest/gtest.h>

#include <string>

namespace qz {
namespace {

const LiteralKernel kKernels[] = {LiteralKernel::portable, LiteralKernel::avx2, LiteralKernel::avx512};

struct Case {
    const char* needle;
    std::size_t from;
    std::size_t expected;
};

void expectFinds(const std::string& text, const Case* begin, const Case* end, bool caseless) {
    for (const LiteralKernel kernel : kKernels) {
        if (!literalKernelAvailable(kernel)) continue;
        for (const Case* c = begin; c != end; ++c) {
            SCOPED_TRACE(std::string(c->needle) + " from " + std::to_string(c->from) + ", kernel " +
                         std::to_string(static_cast<int>(kernel)));
            EXPECT_EQ(LiteralFinder(c->needle, caseless, kernel).find(text, c->from), c->expected);
        }
    }
}

TEST(LiteralFinderTest, FindsTheFirstPlaceFromAStart) {
    std::string text(100, 'a');
    text += "harbor";
    text += std::string(40, 'b') + "hxxxxr harbor";
    text += std::string(70, 'c') + "zqzq quartz" + std::string(100, 'd');  // within whole vector steps
    const Case kCases[] = {
        {"harbor", 0, 100},
        {"harbor", 101, 153},
        {"harbor", 154, std::string::npos},
        {"h", 0, 100},
        {"ab", 0, std::string::npos},
        {"ba", 0, std::string::npos},
        {"aah", 0, 98},
        {"r harbor", 0, 151},
        {"hxxxxr", 0, 146},
        {"aaa", 3, 3},
        {"bbbbh", 0, 142},
        {"quartz", 0, 234},
        {"zq", 0, 229},
        {"zqzq ", 0, 229},
        {"harbor", 1000, std::string::npos},
    };
    expectFinds(text, std::begin(kCases), std::end(kCases), false);
}

// The vector kernels step 32 or 64 places at a time and leave the last places to a plain loop:
// a needle is found at every place of the text, before and after the end of each step, in
// texts whose lengths end anywhere in a step.
TEST(LiteralFinderTest, FindsTheNeedleAtEveryPlaceAroundTheVectorSteps) {
    for (const LiteralKernel kernel : kKernels) {
        if (!literalKernelAvailable(kernel)) continue;
        for (const bool caseless : {false, true}) {
            const LiteralFinder finder("quartz", caseless, kernel);
            for (std::size_t at = 0; at < 200; ++at) {
                for (const std::size_t after : {std::size_t{0}, std::size_t{5}, std::size_t{70} - at % 64}) {
                    const std::string text =
                        std::string(at, 'q') + (caseless ? "QuArTz" : "quartz") + std::string(after, 'z');
                    SCOPED_TRACE("at " + std::to_string(at) + ", after " + std::to_string(after) + ", kernel " +
                                 std::to_string(static_cast<int>(kernel)) + (caseless ? ", caseless" : ""));
                    EXPECT_EQ(finder.find(text, 0), at);
                    EXPECT_EQ(finder.find(text, at), at);
                    EXPECT_EQ(finder.find(text, at + 1), std::string::npos);
                }
            }
        }
    }
}

TEST(LiteralFinderTest, PassesOverPlacesThatAgreeInSomeProbedBytesOnly) {
    // Every "e?r?r" and "er??r" before the real one agrees with "error" in some of the bytes the
    // kernels compare first, never in all of them.
    std::string text;
    for (int i = 0; i < 40; ++i) text += "erxor errxr eraor xrror ";
    const std::size_t at = text.size();
    text += "error" + std::string(90, ' ');
    const Case kCases[] = {
        {"error", 0, at},
        {"errors", 0, std::string::npos},
        {"rror", 0, 19},
        {"erxor", 1, 24},
    };
    expectFinds(text, std::begin(kCases), std::end(kCases), false);
    expectFinds(text, std::begin(kCases), std::end(kCases), true);
}

TEST(LiteralFinderTest, FindsTheFirstPlaceInEitherCase) {
    std::string text(70, '@');  // '@' and '`' differ only in the case bit
    text += "MeAdOw `eadow" + std::string(40, 'x') + "[meadow] meadow";
    text += std::string(80, 'y') + "WOLF wolf" + std::string(100, 'z');
    const Case kCases[] = {
        {"meadow", 0, 70},
        {"meadow", 71, 124},
        {"meadow", 125, 132},
        {"meadow", 133, std::string::npos},
        {"@meadow", 0, 69},
        {"`eadow", 0, 77},
        {"[meadow]", 0, 123},
        {"w", 76, 82},
        {"{meadow}", 0, std::string::npos},
        {"x[m", 0, 122},
        {"wolf", 0, 218},
        {"wolf", 219, 223},
        {"yyyw", 0, 215},
        {"meadow", 1000, std::string::npos},
    };
    expectFinds(text, std::begin(kCases), std::end(kCases), true);
}

}  // namespace
}  // namespace qz
