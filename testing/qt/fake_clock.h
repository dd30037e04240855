// A clock and timer factory for tests: time stands still until the test advances it, and timers fire
// in time order as it passes. Timers run on elapsed time, like real ones: setting the wall clock
// moves no timer.
#pragma once

#include "core/base/clock.h"

#include <chrono>
#include <memory>
#include <vector>

namespace qv::testing {

class FakeClock final : public Clock, public TimerFactory {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    ~FakeClock() override;

    QDateTime now() const override { return m_now; }
    std::chrono::milliseconds elapsed() const override { return m_elapsed; }
    std::unique_ptr<Timer> createTimer() override;

    // Sets the wall clock, as a user changing it would: no time passes and no timer fires.
    void setNow(const QDateTime& now) { m_now = now; }
    // Lets `step` pass, firing each timer that falls due on the way at its due time (the clocks
    // read that time while it runs) and handling the posted events after each firing.
    void advance(std::chrono::milliseconds step);
    // Timers started and not yet fired or stopped.
    int activeTimers() const;

private:
    class FakeTimer;
    friend class FakeTimer;
    FakeTimer* nextDue(std::chrono::milliseconds limit) const;
    void passTo(std::chrono::milliseconds elapsed);

    QDateTime m_now;
    std::chrono::milliseconds m_elapsed{0};
    std::vector<FakeTimer*> m_timers;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace qv::testing
