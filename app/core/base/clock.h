// The injectable sources of time: a wall clock and a factory of timers. The console's polls, the
// lifecycle timer, the cron scheduler, the splash delay and cache expiry take them, so tests step a
// fake clock instead of sleeping.
#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>

namespace qv {

class Clock {
public:
    virtual ~Clock() = default;
    // The current local date and time.
    virtual QDateTime now() const = 0;
    // Time since an arbitrary start that only runs forward: setting the wall clock or a change of
    // zone does not move it. Timers run on it.
    virtual std::chrono::milliseconds elapsed() const = 0;
};

// A one-shot or repeating timer. Its callback runs on the thread that owns the timer, from the event
// loop, inside the exception guard.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void start(std::chrono::milliseconds interval, bool repeating) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    void setCallback(std::function<void()> callback) { m_callback = std::move(callback); }

protected:
    void fire();

private:
    std::function<void()> m_callback;
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

// The real clock.
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    std::chrono::milliseconds elapsed() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

// Timers over QTimer.
class QtTimerFactory final : public TimerFactory {
public:
    std::unique_ptr<Timer> createTimer() override;
};

}  // namespace qv
