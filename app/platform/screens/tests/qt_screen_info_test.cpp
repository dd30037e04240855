/*
 * Checks on the offscreen Qt platform that the screen list is not empty, starts with the primary
 * screen, and reports a positive width and scale factor.
 */
#include "platform/screens/qt_screen_info.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QtScreenInfo, ListsThePrimaryScreenFirst)
{
    const std::vector<ScreenDescription> screens = QtScreenInfo().screens();
    ASSERT_FALSE(screens.empty()) << "the offscreen platform has one screen";
    EXPECT_TRUE(screens.front().primary);
    EXPECT_GT(screens.front().geometry.width(), 0);
    EXPECT_GT(screens.front().scaleFactor, 0.0);
}

}  // namespace
}  // namespace qv
