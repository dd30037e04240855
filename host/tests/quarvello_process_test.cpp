#include "testing/qt/app_process.h"

#include <QLocalServer>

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

TEST(QuarvelloProcess, ALaterStartThatCannotHandOverSaysSoAndEndsWithOne)
{
    testing::AppSandbox sandbox(kProgram);
    // A socket file that accepts connections but takes nothing: a server that has stopped reading.
    QLocalServer stuck;
    stuck.listen(sandbox.runtimeDirectory() + QStringLiteral("/Quarvello"));
    auto second = sandbox.start({QStringLiteral("--source"), QString(70 * 1024, QLatin1Char('x'))});
    ASSERT_TRUE(second->waitForExit());
    EXPECT_EQ(second->exitCode(), 1);
    EXPECT_TRUE(second->standardError().contains(
        QStringLiteral("quarvello: another instance runs but could not be handed the arguments")))
        << second->standardError().toStdString();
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
