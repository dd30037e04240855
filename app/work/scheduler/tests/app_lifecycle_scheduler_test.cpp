/*
 * Tests the process-wide AppLifecycleScheduler on a fake clock, from initialize through to
 * dispose. They check the periodic tick, which starts at initialize, stops when the watched window
 * hides and restarts when it shows again. They also check the exact lines logged at each level.
 * The fixture collects every logged text in m_lines and disposes the instance after each test, so
 * no test sees another's scheduler. A last test checks that makeLifecycleLogger reads a level from
 * an environment text, warns on bad text and forwards lines to an AppLogger as info entries.
 */
#include "work/scheduler/app_lifecycle_scheduler.h"

#include "core/logger/app_logger.h"
#include "testing/qt/event_loop.h"
#include "testing/qt/fake_clock.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <stdexcept>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;

class AppLifecycleSchedulerTest : public ::testing::Test {
protected:
    // Disposing after each test leaves no instance for the next one. A second dispose is expected
    // to do nothing, as the first test also shows.
    ~AppLifecycleSchedulerTest() override { AppLifecycleScheduler::dispose(); }

    // This builds a logger at the given level that appends each text to m_lines.
    LifecycleLogger logger(int level)
    {
        return {level, [this](const QString& text) { m_lines.push_back(text); }};
    }

    testing::FakeClock m_clock;
    std::vector<QString> m_lines;
};

TEST_F(AppLifecycleSchedulerTest, InstanceBeforeInitializeFails)
{
    try {
        AppLifecycleScheduler::instance();
        ADD_FAILURE() << "no failure";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "AppLifecycleScheduler not initialized. Call initialize in main().");
    }
    AppLifecycleScheduler::dispose();
    // Disposing when no instance exists writes nothing, not even the "disposed" line.
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(AppLifecycleSchedulerTest, TicksWhileShownAndStopsWhenHidden)
{
    QWidget window;
    AppLifecycleScheduler::initialize(logger(1), 120s, m_clock, &window);
    EXPECT_TRUE(AppLifecycleScheduler::instance().isPeriodicRunning());
    // With a 120 s period, 240 s gives two ticks before the window is first shown.
    m_clock.advance(240s);
    // Showing the window while the tick already runs logs onShow but no new "started" line. The
    // hide that follows stops the tick, so the next 240 s log nothing.
    window.show();
    testing::drainEvents();
    window.hide();
    m_clock.advance(240s);
    window.show();
    // Shown again, the tick restarts and fires once after one period. Dispose then logs "stopped"
    // and "disposed".
    m_clock.advance(120s);
    AppLifecycleScheduler::dispose();
    EXPECT_EQ(m_lines, (std::vector<QString>{
                           QStringLiteral("Periodic task started/restarted."),
                           QStringLiteral("QuarvelloLifecycleEvent, onPeriodic, isAlive false."),
                           QStringLiteral("QuarvelloLifecycleEvent, onPeriodic, isAlive false."),
                           QStringLiteral("AppLifecycle: onShow (in the foreground). timer periodic starting..."),
                           QStringLiteral("AppLifecycle: onHide (in the background). timer periodic stopping...."),
                           QStringLiteral("Periodic task stopped."),
                           QStringLiteral("AppLifecycle: onShow (in the foreground). timer periodic starting..."),
                           QStringLiteral("Periodic task started/restarted."),
                           QStringLiteral("QuarvelloLifecycleEvent, onPeriodic, isAlive false."),
                           QStringLiteral("Periodic task stopped."),
                           QStringLiteral("AppLifecycleScheduler disposed."),
                       }));
    // After dispose, no timer is left on the fake clock and instance() throws again.
    EXPECT_EQ(m_clock.activeTimers(), 0);
    EXPECT_THROW(AppLifecycleScheduler::instance(), std::logic_error);
}

TEST_F(AppLifecycleSchedulerTest, LevelZeroLeavesOutTheStartAndStopNotes)
{
    QWidget window;
    AppLifecycleScheduler::initialize(logger(0), 120s, m_clock, &window);
    // At level 0 the started and stopped notes are left out, and only the show, hide and dispose
    // lines remain.
    window.show();
    window.hide();
    AppLifecycleScheduler::dispose();
    EXPECT_EQ(m_lines, (std::vector<QString>{
                           QStringLiteral("AppLifecycle: onShow (in the foreground). timer periodic starting..."),
                           QStringLiteral("AppLifecycle: onHide (in the background). timer periodic stopping...."),
                           QStringLiteral("AppLifecycleScheduler disposed."),
                       }));
}

TEST_F(AppLifecycleSchedulerTest, SecondInitializeKeepsTheFirstInstance)
{
    AppLifecycleScheduler::initialize(logger(0), 120s, m_clock);
    AppLifecycleScheduler* first = &AppLifecycleScheduler::instance();
    // A second initialize is ignored while an instance exists, so the period stays 120 s. Only
    // after dispose does a new initialize with 5 s take effect.
    AppLifecycleScheduler::initialize(logger(0), 5s, m_clock);
    EXPECT_EQ(&AppLifecycleScheduler::instance(), first);
    EXPECT_EQ(AppLifecycleScheduler::instance().period(), 120s);
    AppLifecycleScheduler::dispose();
    AppLifecycleScheduler::initialize(logger(0), 5s, m_clock);
    EXPECT_EQ(AppLifecycleScheduler::instance().period(), 5s);
}

TEST_F(AppLifecycleSchedulerTest, WindowGoingAwayDetaches)
{
    auto window = std::make_unique<QWidget>();
    AppLifecycleScheduler::initialize(logger(1), 120s, m_clock, window.get());
    // Destroying the watched window logs onDetach and stops the tick, and "Periodic task stopped."
    // is the last line written.
    window.reset();
    EXPECT_FALSE(AppLifecycleScheduler::instance().isPeriodicRunning());
    EXPECT_EQ(m_lines.back(), QStringLiteral("Periodic task stopped."));
    EXPECT_NE(std::find(m_lines.begin(), m_lines.end(),
                        QStringLiteral("AppLifecycle: onDetach. timer periodic stopping....")),
              m_lines.end());
}

TEST(MakeLifecycleLogger, LevelFromTheEnvText)
{
    testing::FakeClock clock;
    std::vector<QString> console;
    AppLogger appLogger({}, clock, [&](const QString& line) { console.push_back(line); });
    struct Case {
        std::optional<QString> text;
        int level;
        bool warned;
    };
    // A missing text gives level 0 with no warning, and a number is taken even when padded with
    // blanks. Text that is not an integer, such as "yes" or "1.5", gives 0 and exactly one
    // warning.
    const Case kCases[] = {
        {std::nullopt, 0, false},         {QStringLiteral("2"), 2, false},  {QStringLiteral(" 1 "), 1, false},
        {QStringLiteral("yes"), 0, true}, {QStringLiteral("1.5"), 0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("(missing)")).toStdString());
        appLogger.clearHistory();
        const LifecycleLogger logger = makeLifecycleLogger(c.text, appLogger);
        EXPECT_EQ(logger.level, c.level);
        const auto warnings = appLogger.history();
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(warnings.front().level, LogLevel::warning);
        }
        // Whatever the level, log() reaches the AppLogger as an info entry with the same message.
        logger.log(QStringLiteral("tick"));
        ASSERT_FALSE(appLogger.history().empty());
        EXPECT_EQ(appLogger.history().back().level, LogLevel::info);
        EXPECT_EQ(appLogger.history().back().message, QStringLiteral("tick"));
    }
}

}  // namespace
}  // namespace qv
