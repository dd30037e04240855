/*
 * Moves the value by linear interpolation from where it stood when forward() or reverse() was
 * called toward 1.0 or 0.0. Each timer frame recomputes the value from the clock, so a late frame
 * still lands on the right value. Status changes are reported only when the status actually
 * changes.
 */
#include "core/controls/fade_animation.h"

#include <algorithm>
#include <cmath>

namespace qv {

FadeAnimation::FadeAnimation(Clock& clock, TimerFactory& timers, std::chrono::milliseconds duration,
                             std::function<void()> onValue, std::function<void(Status)> onStatus)
    : m_clock(clock), m_timer(timers.createTimer()), m_duration(duration), m_onValue(std::move(onValue)),
      m_onStatus(std::move(onStatus))
{
    m_timer->setCallback([this] { step(); });
}

FadeAnimation::~FadeAnimation()
{
    // The timer's callback holds `this`, so the timer is stopped before the object goes away.
    m_timer->stop();
}

void FadeAnimation::forward()
{
    run(1.0);
}

void FadeAnimation::reverse()
{
    run(0.0);
}

void FadeAnimation::run(double target)
{
    m_from = m_value;
    m_target = target;
    m_start = m_clock.now();
    // When the value is already at the target, no frames run and the end status is set at once.
    if (m_value == target) {
        m_timer->stop();
        setStatus(target == 1.0 ? Status::completed : Status::dismissed);
        return;
    }
    setStatus(target == 1.0 ? Status::forward : Status::reverse);
    m_timer->start(kFrame, true);
}

void FadeAnimation::step()
{
    // The whole way takes the full duration; a part of it takes its share.
    const double span = std::abs(m_target - m_from) * static_cast<double>(m_duration.count());
    const double elapsed = static_cast<double>(m_start.msecsTo(m_clock.now()));
    const double done = span > 0 ? std::min(1.0, elapsed / span) : 1.0;
    m_value = m_from + (m_target - m_from) * done;
    if (done >= 1.0) {
        m_value = m_target;
        m_timer->stop();
    }
    if (m_onValue)
        m_onValue();
    if (done >= 1.0)
        setStatus(m_target == 1.0 ? Status::completed : Status::dismissed);
}

void FadeAnimation::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    if (m_onStatus)
        m_onStatus(status);
}

}  // namespace qv
