// The scheduler of cron tasks: each task fires its callback at every match of its schedule in local
// time, on timers from the injected factory.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/clock.h"
#include "work/cron/cron_schedule.h"

namespace qv {

// One scheduled task. Its timer is armed at most an hour ahead and re-armed from the clock, so a
// changed clock or a suspend is noticed within the hour; a wake-up long after the due time fires
// once and goes on from the current time, without catching up the firings missed meanwhile.
class CronTask final : public std::enable_shared_from_this<CronTask> {
public:
    CronTask(QString name, CronSchedule schedule, std::function<void()> callback, Clock& clock,
             TimerFactory& timers);
    CronTask(const CronTask&) = delete;
    CronTask& operator=(const CronTask&) = delete;

    const QString& name() const { return m_name; }
    // Seconds since the epoch of the next firing; none for a schedule that never fires again.
    std::optional<std::int64_t> nextFire() const { return m_nextFire; }
    bool isCancelled() const { return m_cancelled; }

private:
    friend class CronScheduler;
    void arm();
    void wake();
    void cancel();

    QString m_name;
    CronSchedule m_schedule;
    std::function<void()> m_callback;
    Clock& m_clock;
    std::unique_ptr<Timer> m_timer;
    std::optional<std::int64_t> m_nextFire;
    bool m_cancelled = false;
};

class CronScheduler {
public:
    CronScheduler(Clock& clock, TimerFactory& timers) : m_clock(clock), m_timers(timers) {}

    // Schedules `callback` at every match of `schedule` from now on; the task carries `name`.
    std::shared_ptr<CronTask> schedule(QString name, const CronSchedule& schedule, std::function<void()> callback);
    // Stops the task and takes it off the list; a task no longer listed is left alone.
    void cancel(const std::shared_ptr<CronTask>& task);
    // The tasks in the order they were scheduled.
    const std::vector<std::shared_ptr<CronTask>>& tasks() const { return m_tasks; }

private:
    Clock& m_clock;
    TimerFactory& m_timers;
    std::vector<std::shared_ptr<CronTask>> m_tasks;
};

}  // namespace qv
