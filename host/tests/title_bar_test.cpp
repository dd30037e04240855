#include "title_bar.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(TitleBarDark, FollowsTheStoredAppMode)
{
    struct Case {
        std::optional<std::uint32_t> appsUseLightTheme;
        std::optional<bool> dark;
    };
    constexpr Case kCases[] = {
        {0u, true},
        {1u, false},
        {2u, false},                   // any value but 0 means light
        {std::nullopt, std::nullopt},  // unreadable: the system default stays
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.appsUseLightTheme ? int(*c.appsUseLightTheme) : -1);
        EXPECT_EQ(titleBarDark(c.appsUseLightTheme), c.dark);
    }
}

}  // namespace
}  // namespace qv
