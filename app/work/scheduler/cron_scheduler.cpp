// Cron tasks on timers.
#include "work/scheduler/cron_scheduler.h"

#include <algorithm>

#include "work/cron/cron_next_fire.h"

namespace qv {

namespace {

constexpr std::int64_t kLongestWaitMs = 60 * 60 * 1000;

std::int64_t flooredSeconds(std::int64_t msecs)
{
    return msecs >= 0 ? msecs / 1000 : (msecs - 999) / 1000;
}

}  // namespace

CronTask::CronTask(QString name, CronSchedule schedule, std::function<void()> callback, Clock& clock,
                   TimerFactory& timers)
    : m_name(std::move(name)),
      m_schedule(schedule),
      m_callback(std::move(callback)),
      m_clock(clock),
      m_timer(timers.createTimer())
{
    m_timer->setCallback([this] { wake(); });
    m_nextFire = nextCronFire(m_schedule, flooredSeconds(m_clock.now().toMSecsSinceEpoch()));
    arm();
}

void CronTask::arm()
{
    if (m_cancelled || !m_nextFire)
        return;
    const std::int64_t wait = *m_nextFire * 1000 - m_clock.now().toMSecsSinceEpoch();
    m_timer->start(std::chrono::milliseconds(std::clamp<std::int64_t>(wait, 0, kLongestWaitMs)), false);
}

void CronTask::wake()
{
    const std::int64_t now = m_clock.now().toMSecsSinceEpoch();
    if (m_nextFire && now >= *m_nextFire * 1000) {
        m_nextFire = nextCronFire(m_schedule, flooredSeconds(now));
        arm();
        // The callback may cancel this very task; it stays alive until the callback returns.
        const std::shared_ptr<CronTask> self = shared_from_this();
        m_callback();
        return;
    }
    arm();
}

void CronTask::cancel()
{
    m_cancelled = true;
    m_timer->stop();
}

std::shared_ptr<CronTask> CronScheduler::schedule(QString name, const CronSchedule& schedule,
                                                  std::function<void()> callback)
{
    auto task = std::make_shared<CronTask>(std::move(name), schedule, std::move(callback), m_clock, m_timers);
    m_tasks.push_back(task);
    return task;
}

void CronScheduler::cancel(const std::shared_ptr<CronTask>& task)
{
    const auto found = std::find(m_tasks.begin(), m_tasks.end(), task);
    if (found == m_tasks.end())
        return;
    task->cancel();
    m_tasks.erase(found);
}

}  // namespace qv
