/*
 * Tests the platform profiles and ScopedProfile: nested scopes apply and restore in order, and
 * with no override the current profile matches the one built for the running system.
 */
#include "engine/platform/profile.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(ProfileTest, ScopesNestAndRestoreThePreviousProfile) {
    // Recorded first, so that after all the scopes end the result can be compared with whatever
    // the native profile is on this system.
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
        // The inner Linux scope has ended, so the outer Windows profile is back in force.
        EXPECT_EQ(currentProfile().homePrefix, "%USERPROFILE%");
        EXPECT_EQ(currentProfile().lineSeparator, "\r\n");
    }
    EXPECT_EQ(currentProfile().osName, native);
}

TEST(ProfileTest, NativeProfileIsTheRunningSystems) {
#ifdef _WIN32
    const PlatformProfile expected = PlatformProfile::forWindows();
#else
    const PlatformProfile expected = PlatformProfile::forLinux();
#endif
    // No ScopedProfile is alive in this test, so this is the native profile. Its fields are
    // compared one by one.
    const PlatformProfile& native = currentProfile();
    EXPECT_EQ(native.osName, expected.osName);
    EXPECT_EQ(native.homePrefix, expected.homePrefix);
    EXPECT_EQ(native.lineSeparator, expected.lineSeparator);
    EXPECT_EQ(native.globIgnoresCase, expected.globIgnoresCase);
    EXPECT_EQ(native.separator(), expected.separator());
}

}  // namespace
}  // namespace qz
