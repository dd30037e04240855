// Cron tasks on timers, planned anew when the wall clock is set.
#include "work/scheduler/cron_scheduler.h"

#include <algorithm>
#include <cstdlib>

#include "work/cron/cron_next_fire.h"

namespace qv {

namespace {

// Caps how far ahead a task's timer is armed; a due time further off wakes the task after this
// hour, and wake() re-arms it from the clock then.
constexpr std::int64_t kLongestWaitMs = 60 * 60 * 1000;

// Rounds milliseconds down to whole seconds toward negative infinity, where plain division would
// round negative values toward zero: 1999 gives 1, -1 gives -1, -1001 gives -2.
std::int64_t flooredSeconds(std::int64_t msecs)
{
    return msecs >= 0 ? msecs / 1000 : (msecs - 999) / 1000;
}

}  // namespace

CronTask::CronTask(QString name, CronSchedule schedule, std::function<void()> callback, CronScheduler& scheduler)
    : m_name(std::move(name)), m_schedule(schedule), m_callback(std::move(callback)), m_scheduler(scheduler),
      m_timer(scheduler.m_timers.createTimer())
{
    m_timer->setCallback([this] { wake(); });
    // Plans after the current whole second: at 12:00:00.400 a match at 12:00:00 is not planned,
    // only later ones.
    planAfter(flooredSeconds(m_scheduler.m_clock.now().toMSecsSinceEpoch()));
}

// Example: with the span (100, 160] dealt with and a due time of 120, planning restarts from 160
// and m_plannedFrom becomes 160; the loop ends once the due time lies in no span or no match is
// left.
void CronTask::planAfter(std::int64_t after)
{
    // Kept as the lower end of the span that fire() marks as dealt with.
    m_plannedFrom = after;
    m_nextFire = nextCronFire(m_schedule, after);
    // A due time dealt with already is passed over, with the rest of its span.
    for (bool moved = true; moved && m_nextFire;) {
        moved = false;
        for (const Span& span : m_dealtWith) {
            if (*m_nextFire > span.from && *m_nextFire <= span.to) {
                m_plannedFrom = span.to;
                m_nextFire = nextCronFire(m_schedule, span.to);
                moved = true;
                break;
            }
        }
    }
    arm();
}

void CronTask::arm()
{
    // A cancelled task or a schedule with no further match leaves its timer stopped; planAfter
    // calls this even then.
    if (m_cancelled || !m_nextFire) {
        m_timer->stop();
        return;
    }
    // Milliseconds until the due second; a late wake or a clock set forward makes it negative, and
    // it is clamped to zero so the task wakes at once, while a wait over an hour is cut to the
    // cap.
    const std::int64_t wait = *m_nextFire * 1000 - m_scheduler.m_clock.now().toMSecsSinceEpoch();
    m_timer->start(std::chrono::milliseconds(std::clamp<std::int64_t>(wait, 0, kLongestWaitMs)), false);
}

void CronTask::wake()
{
    // A wake-up after the clock was set belongs to the old plan.
    if (m_scheduler.replanAfterClockJump())
        return;
    const std::int64_t now = m_scheduler.m_clock.now().toMSecsSinceEpoch();
    // A wake before the wall clock reaches the due second, as after the hour cap, only re-arms.
    if (m_nextFire && now >= *m_nextFire * 1000)
        return fire(flooredSeconds(now));
    arm();
}

// The dealt span runs from where planning began to the firing second, so due times passed by a
// late wake count as handled too: planned from 100 for 160 and woken at 250, it marks (100, 250]
// and plans after 250. Planning precedes the callback, so a callback that throws leaves the next
// firing armed.
void CronTask::fire(std::int64_t now)
{
    markDealtWith({m_plannedFrom, std::max(now, *m_nextFire)});
    planAfter(now);
    // The callback may cancel this very task; it stays alive until the callback returns.
    const std::shared_ptr<CronTask> self = shared_from_this();
    m_callback();
}

// Spans that overlap or share an end are merged first: (100, 160] and (160, 220] become (100,
// 220]. When 32 spans still remain, the one ending earliest is dropped, so the list never exceeds
// kMaxSpans.
void CronTask::markDealtWith(Span span)
{
    // Spans that meet become one.
    for (auto other = m_dealtWith.begin(); other != m_dealtWith.end();) {
        if (other->from <= span.to && span.from <= other->to) {
            span = {std::min(span.from, other->from), std::max(span.to, other->to)};
            other = m_dealtWith.erase(other);
        } else {
            ++other;
        }
    }
    if (m_dealtWith.size() >= kMaxSpans) {
        m_dealtWith.erase(std::min_element(m_dealtWith.begin(), m_dealtWith.end(),
                                           [](const Span& a, const Span& b) { return a.to < b.to; }));
    }
    m_dealtWith.push_back(span);
}

// Only marks and stops the task; it stays in the scheduler's list unless removed through
// CronScheduler::cancel.
void CronTask::cancel()
{
    m_cancelled = true;
    m_timer->stop();
}

CronScheduler::CronScheduler(Clock& clock, TimerFactory& timers)
    : m_clock(clock), m_timers(timers), m_watch(timers.createTimer()), m_wallAhead(wallAheadOfElapsed())
{
    m_watch->setCallback([this] { replanAfterClockJump(); });
}

// Tasks handed out as shared pointers may outlive the scheduler their wake-ups refer to;
// cancelling stops their timers.
CronScheduler::~CronScheduler()
{
    for (const std::shared_ptr<CronTask>& task : m_tasks)
        task->cancel();
}

std::shared_ptr<CronTask> CronScheduler::schedule(QString name, const CronSchedule& schedule,
                                                  std::function<void()> callback)
{
    // While the watch was idle no one compared the clocks, so the offset is refreshed; otherwise a
    // clock set meanwhile would count as a jump at the next look.
    if (!m_watch->isActive())
        m_wallAhead = wallAheadOfElapsed();
    auto task = std::make_shared<CronTask>(std::move(name), schedule, std::move(callback), *this);
    m_tasks.push_back(task);
    updateWatch();
    return task;
}

void CronScheduler::cancel(const std::shared_ptr<CronTask>& task)
{
    const auto found = std::find(m_tasks.begin(), m_tasks.end(), task);
    if (found == m_tasks.end())
        return;
    task->cancel();
    m_tasks.erase(found);
    updateWatch();
}

// Wall-clock milliseconds minus the elapsed count: while both advance together it stays put, and
// setting the wall clock forward by two hours raises it by 7,200,000.
std::int64_t CronScheduler::wallAheadOfElapsed() const
{
    return m_clock.now().toMSecsSinceEpoch() - m_clock.elapsed().count();
}

bool CronScheduler::replanAfterClockJump()
{
    const std::int64_t wallAhead = wallAheadOfElapsed();
    const std::int64_t moved = wallAhead - m_wallAhead;
    m_wallAhead = wallAhead;
    // m_wallAhead is already updated, so slow drift within the tolerance is absorbed look by look
    // and never adds up to a jump.
    if (std::llabs(moved) <= kClockJumpTolerance.count())
        return false;
    const std::int64_t nowMs = m_clock.now().toMSecsSinceEpoch();
    // A firing due this very millisecond is still to come.
    const std::int64_t after = flooredSeconds(nowMs - 1);
    // Holds its own pointers because a callback that cancels a task erases it from m_tasks; firing
    // waits until the loop over m_tasks is done.
    std::vector<std::shared_ptr<CronTask>> jumpedOver;
    for (const std::shared_ptr<CronTask>& task : m_tasks) {
        // Only a forward set with a fixed-time task whose due time now lies in the past takes this
        // path; that task is not replanned here, so fire() marks everything from its old plan
        // start to now and plans afresh. Every other task is planned from now, and its dealt spans
        // keep a set-back clock from repeating firings.
        if (moved > 0 && task->hasFixedTimes() && task->m_nextFire && *task->m_nextFire * 1000 <= nowMs)
            jumpedOver.push_back(task);
        else
            task->planAfter(after);
    }
    updateWatch();
    // A callback may cancel tasks, its own or others.
    for (const std::shared_ptr<CronTask>& task : jumpedOver) {
        if (!task->isCancelled())
            task->fire(flooredSeconds(nowMs));
    }
    return true;
}

void CronScheduler::updateWatch()
{
    // The watch runs only while some task has a next firing; an active watch is left running
    // rather than restarted.
    const bool waiting = std::any_of(m_tasks.begin(), m_tasks.end(), [](const std::shared_ptr<CronTask>& task) {
        return task->nextFire().has_value();
    });
    if (!waiting)
        m_watch->stop();
    else if (!m_watch->isActive())
        m_watch->start(kClockWatchPeriod, true);
}

}  // namespace qv
