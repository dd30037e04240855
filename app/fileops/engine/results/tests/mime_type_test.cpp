/*
 * Tests MIME lookup by path under the Linux and Windows profiles, and the table order that the
 * binary search in mimeTypeForExtension relies on.
 */
#include "engine/results/mime_type.h"

#include <gtest/gtest.h>

#include "engine/platform/profile.h"
#include "engine/results/mime_table.h"

namespace qz {
namespace {

TEST(MimeTypeTest, LooksUpTheExtensionInAnyCase) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // Only the last extension counts, so archive.tar.gz is gzip; a dotfile, a name with no
    // extension and an unknown extension give "", and a trailing slash still reads dir.txt.
    constexpr Case kCases[] = {
        {"/data/a.txt", "text/plain"},
        {"/data/A.TXT", "text/plain"},
        {"photo.JpG", "image/jpeg"},
        {"/x/archive.tar.gz", "application/gzip"},
        {"/x/archive.tar", "application/x-tar"},
        {"/x/page.html", "text/html"},
        {"/x/.bashrc", ""},
        {"/x/README", ""},
        {"/x/file.nosuchext", ""},
        {"/x/dir.txt/", "text/plain"},
        {"", ""},
    };
    ScopedProfile linux(PlatformProfile::forLinux());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(mimeTypeForPath(c.path), c.expected);
    }
}

TEST(MimeTypeTest, WindowsPathsUnderTheWindowsProfile) {
    ScopedProfile windows(PlatformProfile::forWindows());
    EXPECT_EQ(mimeTypeForPath("D:\\m\\C_\\data\\a.txt"), "text/plain");
    // With backslash separators the .txt belongs to the directory, so noext has no extension.
    EXPECT_EQ(mimeTypeForPath("C:\\dir.txt\\noext"), "");
}

TEST(MimeTypeTest, TableIsSortedLowerCaseAndUnique) {
    const auto table = mimeTable();
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].extension);
        EXPECT_FALSE(table[i].type.empty());
        for (char c : table[i].extension) {
            EXPECT_FALSE(c >= 'A' && c <= 'Z');
        }
        if (i > 0) {
            // Strictly increasing extensions mean the table is sorted and has no duplicates; the
            // lookup must then find every entry.
            EXPECT_LT(table[i - 1].extension, table[i].extension);
        }
        EXPECT_EQ(mimeTypeForExtension(table[i].extension), table[i].type);
    }
}

}  // namespace
}  // namespace qz
