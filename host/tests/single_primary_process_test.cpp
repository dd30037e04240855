// Starts that race, as a file manager's menu makes them for several chosen files: however many
// start at the same moment, one becomes the window and every other hands its arguments to it.
#include "testing/qt/app_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

// The program path comes from the QV_QUARVELLO_PATH macro, fixed when the test is built.
const QString kProgram = QStringLiteral(QV_QUARVELLO_PATH);
// A start that has become the window writes this line to standard error once its main window is
// visible.
const QString kShown = QStringLiteral("---main--- window: Quarvello, visible: true");
constexpr int kStarts = 6;

TEST(SinglePrimaryProcess, SixStartsAtOnceLeaveOneWindowAndFiveHandOvers)
{
    // Each round uses a fresh sandbox, so every round races from an empty runtime directory.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        qv::testing::AppSandbox sandbox(kProgram);
        const QString source = sandbox.home() + QStringLiteral("/chosen");
        ASSERT_TRUE(QDir().mkpath(source));
        // All six are started back to back before any of them is polled, so they compete at the
        // same moment.
        std::vector<std::unique_ptr<qv::testing::AppProcess>> starts;
        for (int i = 0; i < kStarts; ++i)
            starts.push_back(sandbox.start(
                {QStringLiteral("--action"), QStringLiteral("list"), QStringLiteral("--source"), source}));

        // Each start either ends, having handed over, or shows its window.
        std::vector<qv::testing::AppProcess*> windows;
        std::vector<qv::testing::AppProcess*> ended;
        const QDeadlineTimer deadline(std::chrono::seconds(60));
        for (;;) {
            windows.clear();
            ended.clear();
            for (auto& start : starts) {
                // A zero timeout only polls. A start that has exited is counted as ended, even if
                // it printed the window line first.
                if (start->waitForExit(std::chrono::milliseconds(0)))
                    ended.push_back(start.get());
                else if (start->standardError().contains(kShown))
                    windows.push_back(start.get());
            }
            // The loop stops once every start is sorted, or after 60 s. The assertions below then
            // report what was missing.
            if (windows.size() + ended.size() == starts.size() || deadline.hasExpired())
                break;
            QThread::msleep(100);
        }
        ASSERT_EQ(windows.size(), 1u);
        ASSERT_EQ(ended.size(), std::size_t{kStarts - 1});
        // A failed hand-over shows up here as a nonzero or -1 code, reported with its standard
        // error.
        for (qv::testing::AppProcess* start : ended)
            EXPECT_EQ(start->exitCode(), 0) << start->standardError().toStdString();

        // Every hand-over reached the window.
        qv::testing::AppProcess& window = *windows.front();
        const QString handedOver = QStringLiteral("---onSecondWindow, args:");
        const QDeadlineTimer received(std::chrono::seconds(20));
        // The hand-overs can reach the window after their senders have exited, so this waits up to
        // 20 s for all five marker lines.
        while (window.standardError().count(handedOver) < kStarts - 1 && !received.hasExpired())
            window.waitForError(QStringLiteral("a line no start writes"), std::chrono::milliseconds(200));
        EXPECT_EQ(window.standardError().count(handedOver), kStarts - 1) << window.standardError().toStdString();
        EXPECT_TRUE(window.terminate());
        // exitCode() is 0 only after a normal exit, so this also checks that the window ended
        // cleanly when asked.
        EXPECT_EQ(window.exitCode(), 0);
    }
}

TEST(SinglePrimaryProcess, AFirstInstanceThatWasKilledLeavesNothingInTheWay)
{
    qv::testing::AppSandbox sandbox(kProgram);
    auto killed = sandbox.start();
    // The first start must show its window before it is killed, so that it has left its files
    // behind.
    ASSERT_TRUE(killed->waitForError(kShown)) << killed->standardError().toStdString();
    killed.reset();  // SIGKILL: the lock file and the socket file stay behind
    // The left-over lock file must exist, or the rest of the test would not cover a stale
    // instance.
    ASSERT_TRUE(QFile::exists(sandbox.runtimeDirectory() + QStringLiteral("/Quarvello.lock")));

    auto first = sandbox.start();
    ASSERT_TRUE(first->waitForError(kShown)) << first->standardError().toStdString();
    // The later start passes --source and must hand over to first, exiting 0, instead of stopping
    // at the dead instance's files.
    auto later = sandbox.start({QStringLiteral("--source"), sandbox.home()});
    ASSERT_TRUE(later->waitForExit());
    EXPECT_EQ(later->exitCode(), 0) << later->standardError().toStdString();
    EXPECT_TRUE(first->waitForError(QStringLiteral("---onSecondWindow, args:")))
        << first->standardError().toStdString();
    EXPECT_TRUE(first->terminate());
}

}  // namespace
}  // namespace qv
