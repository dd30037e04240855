// A value that runs from 0.0 to 1.0 (forward) or back (reverse) over a fixed duration, stepped by
// frames of an injected timer and read off an injected clock. Reversing mid-way runs back from where
// the value stands.
#pragma once

#include "core/base/clock.h"

#include <chrono>
#include <functional>
#include <memory>

namespace qv {

class FadeAnimation {
public:
    enum class Status { dismissed, forward, completed, reverse };
    static constexpr std::chrono::milliseconds kFrame{16};

    // `onValue` is called after each change of the value, `onStatus` after each change of the status.
    FadeAnimation(Clock& clock, TimerFactory& timers, std::chrono::milliseconds duration, std::function<void()> onValue,
                  std::function<void(Status)> onStatus);
    ~FadeAnimation();

    void forward();
    void reverse();

    double value() const { return m_value; }
    Status status() const { return m_status; }

private:
    void run(double target);
    void step();
    void setStatus(Status status);

    Clock& m_clock;
    std::unique_ptr<Timer> m_timer;
    std::chrono::milliseconds m_duration;
    std::function<void()> m_onValue;
    std::function<void(Status)> m_onStatus;
    double m_value = 0.0;
    double m_from = 0.0;
    double m_target = 0.0;
    QDateTime m_start;
    Status m_status = Status::dismissed;
};

}  // namespace qv
