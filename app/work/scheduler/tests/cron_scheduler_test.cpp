/*
 * Tests CronScheduler on a fake clock that both moves time and runs timers, fixed to the Berlin
 * time zone and starting at 09:00 on 2026-01-05. Each task appends its name and wall time when it
 * fires, so the expectations compare exact firing order and times. Besides plain matching of five-
 * and six-field expressions, the tests cover what happens when the wall clock is set back or
 * forward. A due time that already ran does not run again, and changes within the tolerance keep
 * the plan. A forward jump past a fixed time fires that time once, just after the jump.
 * Cancelling, also from inside a firing, and a schedule that can never match are checked too.
 */
#include "work/scheduler/cron_scheduler.h"

#include "engine/results/testing/scoped_time_zone.h"
#include "testing/qt/fake_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;

class CronSchedulerTest : public ::testing::Test {
protected:
    // A fixed zone keeps the local times in the expectations independent of the machine running
    // the tests.
    qz::testing::ScopedTimeZone m_zone{"Europe/Berlin"};
    testing::FakeClock m_clock{QDateTime(QDate(2026, 1, 5), QTime(9, 0))};
    // One fake clock is passed for both constructor arguments, so advancing it moves the time and
    // fires the timers together.
    CronScheduler m_scheduler{m_clock, m_clock};
    std::vector<QString> m_fired;

    std::shared_ptr<CronTask> schedule(const char* name, const char* expression)
    {
        return m_scheduler.schedule(QString::fromLatin1(name), parseCronExpression(expression), [this, name] {
            m_fired.push_back(QString::fromLatin1(name) + m_clock.now().toString(QStringLiteral(" HH:mm:ss")));
        });
    }
};

TEST_F(CronSchedulerTest, FiresAtEveryMatch)
{
    // A six-field expression carries seconds first. Every 10 s gives 60 firings in 10 minutes, and
    // every 5 minutes adds 09:05 and 09:10. The start instant, 09:00, does not fire.
    schedule("five", "*/5 * * * *");
    schedule("tens", "*/10 * * * * *");
    m_clock.advance(10min);
    std::vector<QString> fiveMinutes;
    for (const QString& fired : m_fired) {
        if (fired.startsWith(QLatin1String("five")))
            fiveMinutes.push_back(fired);
    }
    EXPECT_EQ(fiveMinutes, (std::vector<QString>{QStringLiteral("five 09:05:00"), QStringLiteral("five 09:10:00")}));
    EXPECT_EQ(m_fired.size(), 2u + 60u);
    EXPECT_EQ(m_fired.front(), QStringLiteral("tens 09:00:10"));
}

TEST_F(CronSchedulerTest, WaitsAtMostAnHourBetweenLooksAtTheClock)
{
    const auto task = schedule("yearly", "0 0 1 1 *");
    // The task's timer and the watch on the wall clock.
    EXPECT_EQ(m_clock.activeTimers(), 2);
    // Three hours with no firing still leave exactly the two timers.
    m_clock.advance(3h);
    EXPECT_TRUE(m_fired.empty());
    EXPECT_EQ(m_clock.activeTimers(), 2);
    // The wall clock is set to a second before the firing: it comes in that second.
    m_clock.setNow(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    // Within the following hour the scheduler sees the new wall time and fires at midnight.
    m_clock.advance(1h);
    EXPECT_EQ(m_fired, (std::vector<QString>{QStringLiteral("yearly 00:00:00")}));
}

class CronClockJumpTest : public CronSchedulerTest {
protected:
    void fireDated(const char* name, const char* expression)
    {
        m_scheduler.schedule(QString::fromLatin1(name), parseCronExpression(expression), [this, name] {
            m_fired.push_back(QString::fromLatin1(name) +
                              m_clock.now().toString(QStringLiteral(" yyyy-MM-dd HH:mm:ss")));
        });
    }
    std::vector<QString> takeFired() { return std::exchange(m_fired, {}); }
};

TEST_F(CronClockJumpTest, ClockSetBackADayRunsThatDayAgain)
{
    fireDated("hourly", "0 * * * *");
    // The hourly task fires at 10:00. After the clock is set back a day, the hours 11, 12 and 13
    // of the 4th were never run, so they fire.
    m_clock.advance(1h + 30s);
    EXPECT_EQ(takeFired(), (std::vector<QString>{QStringLiteral("hourly 2026-01-05 10:00:00")}));
    m_clock.setNow(QDateTime(QDate(2026, 1, 4), QTime(10, 0, 30)));
    m_clock.advance(3h);
    EXPECT_EQ(takeFired(), (std::vector<QString>{QStringLiteral("hourly 2026-01-04 11:00:00"),
                                                 QStringLiteral("hourly 2026-01-04 12:00:00"),
                                                 QStringLiteral("hourly 2026-01-04 13:00:00")}));
}

TEST_F(CronClockJumpTest, ClockSetForwardSkipsTheFiringsItJumpedOver)
{
    fireDated("minutely", "* * * * *");
    fireDated("hourly", "0 * * * *");
    m_clock.advance(30s);
    m_clock.setNow(QDateTime(QDate(2026, 1, 6), QTime(9, 30)));
    // No missed minute or hour of the jump is run. The minutely task goes on at 09:31.
    m_clock.advance(90s);
    EXPECT_EQ(takeFired(), (std::vector<QString>{QStringLiteral("minutely 2026-01-06 09:31:00")}));
    // The next 29 minutes, 09:32 to 10:00, give 29 minutely firings plus the hourly at 10:00, 30
    // in all.
    m_clock.advance(29min);
    const std::vector<QString> fired = takeFired();
    EXPECT_EQ(std::count(fired.begin(), fired.end(), QStringLiteral("hourly 2026-01-06 10:00:00")), 1);
    EXPECT_EQ(std::count(fired.begin(), fired.end(), QStringLiteral("minutely 2026-01-06 10:00:00")), 1);
    EXPECT_EQ(fired.size(), 30u);
}

// A set clock is noticed within a second, also when a task's own timer comes first, and each
// firing of the new plan comes once.
TEST_F(CronClockJumpTest, EachFiringOfTheNewPlanComesOnce)
{
    fireDated("tens", "*/10 * * * * *");
    // The task's timer is due 1 ms after the clock is set back an hour. It must not fire for
    // 09:00:10, and 08:00:10 and 08:00:20 each come once.
    m_clock.advance(9999ms);
    m_clock.setNow(QDateTime(QDate(2026, 1, 5), QTime(8, 0, 0, 500)));
    m_clock.advance(21s);
    EXPECT_EQ(takeFired(), (std::vector<QString>{QStringLiteral("tens 2026-01-05 08:00:10"),
                                                 QStringLiteral("tens 2026-01-05 08:00:20")}));
}

TEST_F(CronClockJumpTest, ChangesWithinAMinuteKeepThePlan)
{
    fireDated("minutely", "* * * * *");
    m_clock.advance(1min + 10s);
    EXPECT_EQ(takeFired(), (std::vector<QString>{QStringLiteral("minutely 2026-01-05 09:01:00")}));
    // Back by 50 seconds: 09:01 is not run again.
    m_clock.setNow(QDateTime(QDate(2026, 1, 5), QTime(9, 0, 20)));
    // From 09:00:20, 100 s reach exactly 09:02:00, which fires at its own time.
    m_clock.advance(1min + 40s);
    EXPECT_EQ(takeFired(), (std::vector<QString>{QStringLiteral("minutely 2026-01-05 09:02:00")}));
}

// A scheduler with a fixed-time job and a minutely one, each firing written with its wall time.
struct StepFixture {
    explicit StepFixture(QDateTime start) : clock(std::move(start))
    {
        // Both tasks share the one fixture, so their firings interleave in `fired` in wall-time
        // order.
        for (const auto& [name, expression] : {std::pair{"fixed", "32 14 * * *"}, std::pair{"minutely", "* * * * *"}}) {
            scheduler.schedule(QString::fromLatin1(name), parseCronExpression(expression), [this, name = name] {
                fired.push_back(QString::fromLatin1(name) + clock.now().toString(QStringLiteral(" dd HH:mm:ss")));
            });
        }
    }
    std::vector<QString> take() { return std::exchange(fired, {}); }

    testing::FakeClock clock;
    CronScheduler scheduler{clock, clock};
    std::vector<QString> fired;
};

TEST_F(CronSchedulerTest, AClockSetBackNeverRunsADueTimeTwice)
{
    // Each step sets the clock back from 14:32:30. Whatever its size, minutes of that day which
    // already ran, 14:32 included, do not fire again, unlike the earlier day in the test above.
    for (const std::chrono::seconds step : {30s, 61s, 120s, std::chrono::seconds(1h)}) {
        SCOPED_TRACE(step.count());
        StepFixture f(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
        f.clock.advance(5h + 32min + 30s);
        const std::vector<QString> before = f.take();
        ASSERT_EQ(std::count(before.begin(), before.end(), QStringLiteral("fixed 05 14:32:00")), 1);
        // Set back at 14:32:30: the times up to 14:32 ran, the ones after it all come.
        f.clock.setNow(f.clock.now().addSecs(-step.count()));
        f.clock.advance(step + 3min);
        EXPECT_EQ(f.take(),
                  (std::vector<QString>{QStringLiteral("minutely 05 14:33:00"), QStringLiteral("minutely 05 14:34:00"),
                                        QStringLiteral("minutely 05 14:35:00")}));
        f.clock.advance(24h);
        const std::vector<QString> nextDay = f.take();
        EXPECT_EQ(std::count_if(nextDay.begin(), nextDay.end(),
                                [](const QString& s) { return s.startsWith(QLatin1String("fixed")); }),
                  1);
        EXPECT_EQ(std::count(nextDay.begin(), nextDay.end(), QStringLiteral("fixed 06 14:32:00")), 1);
        // The 24 h from 14:35:30 hold 1440 minutely firings plus the one fixed firing on the 6th.
        EXPECT_EQ(nextDay.size(), 24u * 60u + 1u);
    }
}

TEST_F(CronSchedulerTest, AClockSetForwardRunsAFixedTimeItJumpedOverOnceAtTheJump)
{
    struct Case {
        QTime start;
        std::chrono::seconds step;
        std::vector<QString> fired;
    };
    const Case kCases[] = {
        // Within the tolerance: the plan stands and the firing comes late.
        {QTime(14, 31, 50),
         30s,
         {QStringLiteral("fixed 05 14:32:30"), QStringLiteral("minutely 05 14:32:30"),
          QStringLiteral("minutely 05 14:33:00"), QStringLiteral("minutely 05 14:34:00")}},
        // Beyond it: the fixed time fires at the jump, the minutes go on from the new time.
        {QTime(14, 31, 30),
         61s,
         {QStringLiteral("fixed 05 14:32:32"), QStringLiteral("minutely 05 14:33:00"),
          QStringLiteral("minutely 05 14:34:00")}},
        {QTime(13, 0, 30),
         2h,
         {QStringLiteral("fixed 05 15:00:31"), QStringLiteral("minutely 05 15:01:00"),
          QStringLiteral("minutely 05 15:02:00")}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.step.count());
        StepFixture f(QDateTime(QDate(2026, 1, 5), c.start));
        // The jump comes before any time passes. The 61 s case lands at 14:32:31 and fires the
        // fixed time at 14:32:32, and the 2 h case lands at 15:00:30 and fires it at 15:00:31. On
        // the next day the fixed time fires once, at 14:32 again.
        f.clock.setNow(f.clock.now().addSecs(c.step.count()));
        f.clock.advance(2min);
        EXPECT_EQ(f.take(), c.fired);
        f.clock.advance(24h);
        const std::vector<QString> later = f.take();
        EXPECT_EQ(std::count_if(later.begin(), later.end(),
                                [](const QString& s) { return s.startsWith(QLatin1String("fixed")); }),
                  1);
        EXPECT_EQ(std::count(later.begin(), later.end(), QStringLiteral("fixed 06 14:32:00")), 1);
    }
}

TEST_F(CronSchedulerTest, ImpossibleDateStaysWithoutTimer)
{
    // The parser refuses such a date; a schedule made some other way still gets no timer.
    CronSchedule never = parseCronExpression("0 0 29 2 *");
    // Day 31 never exists in February, so the task gets no next firing and no timer but is still
    // listed.
    never.daysOfMonth.reset();
    never.daysOfMonth.set(31);
    const auto task = m_scheduler.schedule(QStringLiteral("never"), never, [] {});
    EXPECT_FALSE(task->nextFire().has_value());
    EXPECT_EQ(m_clock.activeTimers(), 0);
    EXPECT_EQ(m_scheduler.tasks().size(), 1u);
}

TEST_F(CronSchedulerTest, CancelTakesThatTaskOff)
{
    const auto first = schedule("same", "* * * * *");
    const auto second = schedule("same", "*/2 * * * *");
    // Cancelling the same task twice changes nothing more. Only the second task of that name
    // stays, and it fires at the even minute 09:02.
    m_scheduler.cancel(first);
    m_scheduler.cancel(first);
    EXPECT_EQ(m_scheduler.tasks(), (std::vector<std::shared_ptr<CronTask>>{second}));
    m_clock.advance(2min);
    EXPECT_EQ(m_fired, (std::vector<QString>{QStringLiteral("same 09:02:00")}));
    EXPECT_TRUE(first->isCancelled());
}

TEST_F(CronSchedulerTest, TaskMayCancelItselfWhileFiring)
{
    std::shared_ptr<CronTask> task;
    int fired = 0;
    // The callback cancels its own task and drops its handle while firing. It still fires once in
    // three minutes and leaves no tasks.
    task = m_scheduler.schedule(QStringLiteral("once"), parseCronExpression("* * * * *"), [&] {
        ++fired;
        m_scheduler.cancel(task);
        task.reset();
    });
    m_clock.advance(3min);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(m_scheduler.tasks().empty());
}

}  // namespace
}  // namespace qv
