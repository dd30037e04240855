/*
 * Runs the real program in a sandbox and checks three kinds of start by standard error and exit
 * code. A normal start logs its window and arguments and ends with 0 when terminated. A later
 * start finds the lock held but cannot hand over its arguments, so it ends with 1 after one line.
 * A start without any display ends with 1 after a single line.
 */
#include "testing/qt/app_process.h"

#include <QLocalServer>
#include <QLockFile>

#include <gtest/gtest.h>

namespace qv {
namespace {

const QString kProgram = QStringLiteral(QV_QUARVELLO_PATH);

TEST(QuarvelloProcess, ShowsItsWindowAndEndsWithZeroWhenClosed)
{
    testing::AppSandbox sandbox(kProgram);
    auto app = sandbox.start(
        {QStringLiteral("--action"), QStringLiteral("list"), QStringLiteral("--source"), QStringLiteral("/tmp/a b")});
    ASSERT_TRUE(app->waitForError(QStringLiteral("---main--- window: Quarvello, visible: true")))
        << app->standardError().toStdString();
    EXPECT_TRUE(
        app->standardError().contains(QStringLiteral("---main--- arguments:, [--action, list, --source, /tmp/a b]")));
    ASSERT_TRUE(app->terminate());
    EXPECT_EQ(app->exitCode(), 0) << app->standardError().toStdString();
}

TEST(QuarvelloProcess, ALaterStartThatCannotHandOverSaysSoAndEndsWithOne)
{
    struct Case {
        const char* what;
        bool socket;  // a socket file that accepts connections but takes nothing
        QString source;
    };
    const Case kCases[] = {
        {"a server that has stopped reading", true, QString(70 * 1024, QLatin1Char('x'))},
        {"no server at all", false, QStringLiteral("/tmp")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        testing::AppSandbox sandbox(kProgram);
        // The lock of a first instance that runs (this test) but cannot be reached.
        QLockFile lock(sandbox.runtimeDirectory() + QStringLiteral("/Quarvello.lock"));
        // tryLock(0) takes the lock without waiting, so the second start finds it held.
        ASSERT_TRUE(lock.tryLock(0));
        QLocalServer stuck;
        if (c.socket)
            stuck.listen(sandbox.runtimeDirectory() + QStringLiteral("/Quarvello"));
        auto second = sandbox.start({QStringLiteral("--source"), c.source});
        ASSERT_TRUE(second->waitForExit());
        EXPECT_EQ(second->exitCode(), 1);
        const QString error = second->standardError();
        EXPECT_TRUE(
            error.contains(QStringLiteral("quarvello: another instance runs but could not be handed the arguments")))
            << error.toStdString();
        // Only one line may carry the program's prefix, and the window line must be absent, so the
        // second start never opened a window.
        EXPECT_EQ(error.count(QStringLiteral("quarvello: ")), 1) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("---main--- window:"))) << error.toStdString();
    }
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
    // A single newline means the whole error is one line; that line must also mention xvfb-run.
    EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << error.toStdString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("quarvello: the window system did not start"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("xvfb-run"))) << error.toStdString();
}

}  // namespace
}  // namespace qv
