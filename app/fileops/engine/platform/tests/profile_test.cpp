#include "engine/platform/profile.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(ProfileTest, ScopesNestAndRestoreThePreviousProfile) {
    const std::string native = currentProfile().osName;
    {
        ScopedProfile windows(PlatformProfile::forWindows());
        EXPECT_EQ(currentProfile().osName, "windows");
        EXPECT_EQ(currentProfile().separator(), '\\');
        EXPECT_TRUE(currentProfile().globIgnoresCase);
        {
            ScopedProfile posix(PlatformProfile::forLinux());
            EXPECT_EQ(currentProfile().lineSeparator, "\n");
            EXPECT_EQ(currentProfile().homePrefix, "~");
        }
        EXPECT_EQ(currentProfile().homePrefix, "%USERPROFILE%");
        EXPECT_EQ(currentProfile().lineSeparator, "\r\n");
    }
    EXPECT_EQ(currentProfile().osName, native);
}

}  // namespace
}  // namespace qz
