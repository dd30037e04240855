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

}  // namespace
}  // namespace qv
