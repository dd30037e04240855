/*
 * Drives time by hand: it moves only when advance is called, which repeatedly picks the active
 * timer with the earliest due time inside the step, moves both the elapsed count and the wall
 * clock to that time, fires it and drains posted events before looking again. Timers add
 * themselves to the clock's list when built and remove themselves when destroyed, but only while
 * the shared alive flag says the clock still exists.
 */
#include "testing/qt/fake_clock.h"

#include "testing/qt/event_loop.h"

#include <algorithm>

namespace qv::testing {

class FakeClock::FakeTimer final : public Timer {
public:
    FakeTimer(FakeClock& clock) : m_clock(&clock), m_alive(clock.m_alive) { clock.m_timers.push_back(this); }
    ~FakeTimer() override
    {
        // The clock's destructor clears the shared flag, so a timer destroyed after its clock
        // skips touching the clock's vector.
        if (*m_alive)
            std::erase(m_clock->m_timers, this);
    }

    void start(std::chrono::milliseconds interval, bool repeating) override
    {
        m_interval = interval;
        m_repeating = repeating;
        // Due time counts from elapsed time, not the wall clock, so setNow moves no timer: started
        // at elapsed 500 ms with a 200 ms interval, it is due at 700 ms.
        m_due = m_clock->m_elapsed + interval;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    void fireNow()
    {
        // A repeating timer is rescheduled before its callback runs, so a start or stop inside the
        // callback wins; the 1 ms floor keeps a zero interval from firing forever within one
        // advance.
        if (m_repeating)
            m_due += std::max(std::chrono::milliseconds(1), m_interval);
        else
            m_active = false;
        fire();
    }

    std::chrono::milliseconds due() const { return m_due; }

private:
    FakeClock* m_clock;
    std::shared_ptr<bool> m_alive;
    std::chrono::milliseconds m_interval{0};
    bool m_repeating = false;
    bool m_active = false;
    std::chrono::milliseconds m_due{0};
};

FakeClock::FakeClock(QDateTime start) : m_now(std::move(start)) {}

FakeClock::~FakeClock()
{
    *m_alive = false;
}

std::unique_ptr<Timer> FakeClock::createTimer()
{
    return std::make_unique<FakeTimer>(*this);
}

FakeClock::FakeTimer* FakeClock::nextDue(std::chrono::milliseconds limit) const
{
    FakeTimer* next = nullptr;
    for (FakeTimer* timer : m_timers) {
        // On equal due times the earlier-registered timer is kept, since only a strictly earlier
        // one replaces it.
        if (timer->isActive() && timer->due() <= limit && (!next || timer->due() < next->due()))
            next = timer;
    }
    return next;
}

void FakeClock::passTo(std::chrono::milliseconds elapsed)
{
    // Time never runs backwards; passing the current or an earlier time does nothing.
    if (elapsed <= m_elapsed)
        return;
    m_now = m_now.addMSecs((elapsed - m_elapsed).count());
    m_elapsed = elapsed;
}

void FakeClock::advance(std::chrono::milliseconds step)
{
    const std::chrono::milliseconds end = m_elapsed + step;
    drainEvents();
    // From 0, advance(1000) with a repeating 400 ms timer fires it at 400 and 800, then ends at
    // 1000 with the next firing due at 1200.
    while (FakeTimer* timer = nextDue(end)) {
        passTo(timer->due());
        timer->fireNow();
        drainEvents();
    }
    passTo(end);
}

int FakeClock::activeTimers() const
{
    return static_cast<int>(
        std::count_if(m_timers.begin(), m_timers.end(), [](FakeTimer* t) { return t->isActive(); }));
}

}  // namespace qv::testing
