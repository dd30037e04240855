/*
 * Implements firing and QTimer-backed timers: each QtTimer connects its QTimer's timeout to fire,
 * which runs the callback set on the Timer inside the exception guard under the label "timer".
 */
#include "core/base/clock.h"

#include "core/base/uncaught.h"

#include <QTimer>

namespace qv {

void Timer::fire()
{
    // A timer that fires without a callback set does nothing.
    if (m_callback)
        guarded("timer", m_callback);
}

namespace {

class QtTimer final : public Timer {
public:
    QtTimer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { fire(); });
    }

    void start(std::chrono::milliseconds interval, bool repeating) override
    {
        // A non-repeating start makes the QTimer single-shot, so it stops after one timeout.
        m_timer.setSingleShot(!repeating);
        m_timer.start(interval);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

}  // namespace

std::unique_ptr<Timer> QtTimerFactory::createTimer()
{
    return std::make_unique<QtTimer>();
}

}  // namespace qv
