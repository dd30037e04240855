#include "testing/qt/app_process.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

const QString kProgram = QStringLiteral(QV_QUARVELLO_PATH);

TEST(QuarvelloProcess, ShowsItsWindowAndEndsWithZeroWhenClosed)
{
    testing::AppSandbox sandbox(kProgram);
    auto app = sandbox.start({QStringLiteral("--action"), QStringLiteral("list"), QStringLiteral("--source"),
                              QStringLiteral("/tmp/a b")});
    ASSERT_TRUE(app->waitForError(QStringLiteral("---main--- window: Quarvello, visible: true"))) << app->standardError().toStdString();
    EXPECT_TRUE(app->standardError().contains(QStringLiteral("---main--- arguments:, [--action, list, --source, /tmp/a b]")));
    ASSERT_TRUE(app->terminate());
    EXPECT_EQ(app->exitCode(), 0) << app->standardError().toStdString();
}

TEST(QuarvelloProcess, TwoProcessesRunSideBySideInOneSandbox)
{
    testing::AppSandbox sandbox(kProgram);
    auto first = sandbox.start();
    auto second = sandbox.start({QStringLiteral("--source"), QStringLiteral("x")});
    ASSERT_TRUE(first->waitForError(QStringLiteral("---main--- window: Quarvello"))) << first->standardError().toStdString();
    ASSERT_TRUE(second->waitForError(QStringLiteral("---main--- window: Quarvello"))) << second->standardError().toStdString();
    EXPECT_TRUE(first->terminate());
    EXPECT_TRUE(second->terminate());
    EXPECT_EQ(first->exitCode(), 0);
    EXPECT_EQ(second->exitCode(), 0);
}

TEST(QuarvelloProcess, WithoutADisplayFailsWithOneLine)
{
    testing::AppSandbox sandbox(kProgram, QString());
    sandbox.environment().remove(QStringLiteral("DISPLAY"));
    sandbox.environment().remove(QStringLiteral("WAYLAND_DISPLAY"));
    auto app = sandbox.start();
    ASSERT_TRUE(app->waitForExit());
    EXPECT_EQ(app->exitCode(), 1);
    const QString error = app->standardError();
    EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << error.toStdString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("quarvello: the window system did not start"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("xvfb-run"))) << error.toStdString();
}

}  // namespace
}  // namespace qv
