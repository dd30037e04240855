// The scheduler of cron tasks: each task fires its callback at every match of its schedule in local
// time, on timers from the injected factory, and every task is planned anew when the wall clock is
// set.
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/clock.h"
#include "work/cron/cron_schedule.h"

namespace qv {

class CronScheduler;

// One scheduled task. Its timer is armed at most an hour ahead and re-armed from the clock. A
// wake-up late for its due time (a busy event loop) fires once and goes on from the current time,
// without catching up the firings missed meanwhile. The task remembers the spans of due times it
// has dealt with, so a due time never fires twice, however the wall clock is set.
class CronTask final : public std::enable_shared_from_this<CronTask> {
public:
    CronTask(QString name, CronSchedule schedule, std::function<void()> callback, CronScheduler& scheduler);
    CronTask(const CronTask&) = delete;
    CronTask& operator=(const CronTask&) = delete;

    const QString& name() const { return m_name; }
    // Seconds since the epoch of the next firing; none for a schedule that never fires again.
    std::optional<std::int64_t> nextFire() const { return m_nextFire; }
    bool isCancelled() const { return m_cancelled; }

private:
    friend class CronScheduler;
    // Due times in (from, to], seconds since the epoch, that fired or were passed on purpose.
    struct Span {
        std::int64_t from;
        std::int64_t to;
    };
    // The most spans kept; the oldest goes first.
    static constexpr std::size_t kMaxSpans = 32;

    // Plans the first due time after `after` (seconds since the epoch) that has not been dealt
    // with, and arms the timer for it.
    void planAfter(std::int64_t after);
    void arm();
    void wake();
    // Fires for the due times up to `now` (seconds since the epoch), which are dealt with from then
    // on, and plans the next one.
    void fire(std::int64_t now);
    void markDealtWith(Span span);
    void cancel();
    bool hasFixedTimes() const { return !m_schedule.wildcardTime; }

    QString m_name;
    CronSchedule m_schedule;
    std::function<void()> m_callback;
    CronScheduler& m_scheduler;
    std::unique_ptr<Timer> m_timer;
    std::optional<std::int64_t> m_nextFire;
    // No due time lies in (m_plannedFrom, m_nextFire).
    std::int64_t m_plannedFrom = 0;
    std::vector<Span> m_dealtWith;  // apart from each other, in no order
    bool m_cancelled = false;
};

class CronScheduler {
public:
    // How far the wall clock may move against the elapsed time before the tasks are planned anew.
    static constexpr std::chrono::milliseconds kClockJumpTolerance = std::chrono::minutes(1);
    // How often the wall clock is compared with the elapsed time while a task waits.
    static constexpr std::chrono::milliseconds kClockWatchPeriod = std::chrono::seconds(1);

    CronScheduler(Clock& clock, TimerFactory& timers);
    // Cancels every task still listed.
    ~CronScheduler();
    CronScheduler(const CronScheduler&) = delete;
    CronScheduler& operator=(const CronScheduler&) = delete;

    // Schedules `callback` at every match of `schedule` from now on; the task carries `name`.
    std::shared_ptr<CronTask> schedule(QString name, const CronSchedule& schedule, std::function<void()> callback);
    // Stops the task and takes it off the list; a task no longer listed is left alone.
    void cancel(const std::shared_ptr<CronTask>& task);
    // The tasks in the order they were scheduled.
    const std::vector<std::shared_ptr<CronTask>>& tasks() const { return m_tasks; }

private:
    friend class CronTask;
    // When the wall clock was set, either way, by more than the tolerance since the last look:
    // plans every task anew and returns true. Set back, each task goes on with its first due time
    // that has not fired yet (the times it fired before are not run again, the ones it never
    // reached run when the clock reaches them). Set forward, a task with fixed times (its minute
    // and hour fields do not start with "*") fires once at the jump for the due times jumped over,
    // and a task with a wildcard minute or hour goes on from the new time, as across a
    // daylight-saving change.
    bool replanAfterClockJump();
    void updateWatch();
    std::int64_t wallAheadOfElapsed() const;

    Clock& m_clock;
    TimerFactory& m_timers;
    std::unique_ptr<Timer> m_watch;
    std::int64_t m_wallAhead = 0;  // milliseconds the wall clock read ahead of the elapsed time at the last look
    std::vector<std::shared_ptr<CronTask>> m_tasks;
};

}  // namespace qv
