// Paths made absolute against a working directory.
#include "engine/platform/working_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/profile.h"

namespace qz {
namespace {

TEST(AbsolutePath, joinsRelativePathsToTheWorkingDirectory) {
    {
        ScopedProfile linux(PlatformProfile::forLinux());
        EXPECT_EQ(absolutePath("/work", "src/../a.txt"), "/work/a.txt");
        EXPECT_EQ(absolutePath("/work", "/abs/./b"), "/abs/b");
    }
    // The real working directory is written in the native style.
    EXPECT_EQ(absolutePath(currentDirectory(), "x"), (std::filesystem::current_path() / "x").string());
}

}  // namespace
}  // namespace qz
