/*
 * Checks that openWithSystem hands the path to the opener unchanged and reports nothing before the
 * fake opener finishes, then maps each exit to its expected result.
 */
#include "core/paths/open_with_system.h"

#include "platform/system_opener/testing/fake_system_opener.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

TEST(OpenWithSystemTest, OpenerExitBecomesTheResult)
{
    using Status = ShellOpenResult::Status;
    struct Case {
        const char* name;
        OpenerExit exit;
        ShellOpenResult expected;
    };
    // The path holds &, ; and %, so the check on targets shows the opener receives exactly this
    // string.
    const QString path = QStringLiteral("C:\\a&b;rm x\\%PATH%.txt");
    const Case kCases[] = {
        {"handed over", {true, 0}, {Status::done, QStringLiteral("done")}},
        {"unsupported",
         {true, kOpenerUnsupported},
         {Status::error, QStringLiteral("This operating system is not currently supported")}},
        {"failed", {true, 2}, {Status::error, QStringLiteral("there are some errors when open ") + path}},
        {"not started", {false, 0}, {Status::error, QStringLiteral("there are some errors when open ") + path}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh fake for each case keeps targets from collecting earlier cases' paths.
        FakeSystemOpener opener;
        std::optional<ShellOpenResult> result;
        openWithSystem(opener, path, [&result](const ShellOpenResult& r) { result = r; });
        EXPECT_EQ(opener.targets(), QStringList{path});
        EXPECT_FALSE(result);  // not before the opener ends
        opener.finish(c.exit);
        EXPECT_EQ(result, c.expected);
    }
}

}  // namespace
}  // namespace qv
