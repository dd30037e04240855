#include "testing/qt/fake_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;

TEST(FakeClock, FiresTimersInTimeOrderAtTheirDueTime)
{
    testing::FakeClock clock;
    const QDateTime start = clock.now();
    std::vector<std::pair<int, qint64>> fired;
    auto repeating = clock.createTimer();
    auto once = clock.createTimer();
    repeating->setCallback([&] { fired.push_back({1, start.msecsTo(clock.now())}); });
    once->setCallback([&] { fired.push_back({2, start.msecsTo(clock.now())}); });
    repeating->start(1000ms, true);
    once->start(1500ms, false);
    clock.advance(3000ms);
    EXPECT_EQ(fired, (std::vector<std::pair<int, qint64>>{{1, 1000}, {2, 1500}, {1, 2000}, {1, 3000}}));
    EXPECT_FALSE(once->isActive());
    EXPECT_TRUE(repeating->isActive());
    EXPECT_EQ(start.msecsTo(clock.now()), 3000);
    repeating.reset();
    EXPECT_EQ(clock.activeTimers(), 0);
}

TEST(FakeClock, SettingTheWallClockMovesNoTimer)
{
    testing::FakeClock clock;
    std::vector<QString> fired;
    auto timer = clock.createTimer();
    timer->setCallback([&] { fired.push_back(clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))); });
    timer->start(1000ms, false);
    clock.setNow(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    clock.advance(999ms);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(clock.elapsed(), 999ms);
    clock.advance(1ms);
    EXPECT_EQ(fired, (std::vector<QString>{QStringLiteral("2025-01-01 00:00:01")}));
    EXPECT_EQ(clock.elapsed(), 1000ms);
}

}  // namespace
}  // namespace qv
