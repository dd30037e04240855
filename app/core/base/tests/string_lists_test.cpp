#include "core/base/string_lists.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ListText, WritesTheItemsInBracketsJoinedByCommaAndBlank)
{
    struct Case {
        QStringList items;
        const char* text;
    };
    const Case kCases[] = {
        {{}, "[]"},
        {{QString()}, "[]"},
        {{QStringLiteral("a")}, "[a]"},
        {{QStringLiteral("a"), QString(), QStringLiteral("b c")}, "[a, , b c]"},
        {{QStringLiteral("--x=[1, 2]"), QStringLiteral("é 中")}, "[--x=[1, 2], é 中]"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(listText(c.items), QString::fromUtf8(c.text));
    }
}

TEST(MapText, WritesThePairsInBracesInTheirOrder)
{
    using Pairs = std::vector<std::pair<QString, QString>>;
    struct Case {
        Pairs pairs;
        const char* text;
    };
    const Case kCases[] = {
        {{}, "{}"},
        {{{QStringLiteral("b"), QStringLiteral("2")}, {QStringLiteral("a"), QString()}}, "{b: 2, a: }"},
        {{{QStringLiteral("路径"), QStringLiteral("/tmp/x, y: z")}}, "{路径: /tmp/x, y: z}"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(mapText(c.pairs), QString::fromUtf8(c.text));
    }
}

}  // namespace
}  // namespace qv
