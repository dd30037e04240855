// The lifecycle timer.
#include "work/scheduler/app_lifecycle_scheduler.h"

#include <QEvent>
#include <QWidget>

#include <stdexcept>

#include "core/logger/app_logger.h"

namespace qv {

namespace {

// The instance slot of the process.
std::unique_ptr<AppLifecycleScheduler>& instanceSlot()
{
    // Function-local static: the slot is built on first use and owns the single instance until
    // dispose() moves it out or the process ends.
    static std::unique_ptr<AppLifecycleScheduler> slot;
    return slot;
}

[[noreturn]] void failNotInitialized()
{
    throw std::logic_error("AppLifecycleScheduler not initialized. Call initialize in main().");
}

}  // namespace

LifecycleLogger makeLifecycleLogger(const std::optional<QString>& levelText, AppLogger& logger)
{
    LifecycleLogger lifecycle;
    // The lambda keeps `logger` by reference, so that AppLogger must outlive every copy of the
    // returned LifecycleLogger.
    lifecycle.log = [&logger](const QString& text) { logger.info(text); };
    if (levelText) {
        bool ok = false;
        // Surrounding spaces are trimmed first. For example, " 2 " gives level 2, while "abc" or
        // "1.5" fails and falls to 0 with a warning. A missing key skips this block, so the level
        // stays 0.
        lifecycle.level = levelText->trimmed().toInt(&ok);
        if (!ok) {
            lifecycle.level = 0;
            logger.warning(QStringLiteral("LOG_APP_LIFECYCLE_LISTENER is not a whole number: \"%1\"; the lifecycle "
                                          "log level is 0.")
                               .arg(*levelText));
        }
    }
    return lifecycle;
}

AppLifecycleScheduler& AppLifecycleScheduler::instance()
{
    if (!instanceSlot())
        failNotInitialized();
    return *instanceSlot();
}

void AppLifecycleScheduler::initialize(LifecycleLogger logger, std::chrono::milliseconds period, TimerFactory& timers,
                                       QWidget* window)
{
    // A second call is ignored even if it passes a different period, timer factory or window.
    if (instanceSlot())
        return;
    // The constructor is private, so std::make_unique cannot reach it and a plain new is used.
    std::unique_ptr<AppLifecycleScheduler> scheduler(new AppLifecycleScheduler(std::move(logger), period, timers));
    scheduler->attach(window);
    // Stored before startPeriodic() because the tick callback looks the instance up through the
    // slot and throws when it is empty.
    instanceSlot() = std::move(scheduler);
    instanceSlot()->startPeriodic();
}

void AppLifecycleScheduler::dispose()
{
    // Moving the instance out first makes instance() throw from here on. The scheduler is
    // destroyed when this function returns, after its last log line.
    std::unique_ptr<AppLifecycleScheduler> scheduler = std::move(instanceSlot());
    if (!scheduler)
        return;
    // Detaching removes the event filter and the destroyed connection, so later Show, Hide or
    // destroyed signals of the window no longer reach this object.
    scheduler->attach(nullptr);
    scheduler->stopPeriodic();
    scheduler->m_logger.log(QStringLiteral("AppLifecycleScheduler disposed."));
}

AppLifecycleScheduler::AppLifecycleScheduler(LifecycleLogger logger, std::chrono::milliseconds period,
                                             TimerFactory& timers)
    : m_logger(std::move(logger)), m_period(period), m_timers(timers)
{
}

AppLifecycleScheduler::~AppLifecycleScheduler() = default;

void AppLifecycleScheduler::attach(QWidget* window)
{
    // m_window is a QPointer, so after the window is destroyed it reads null and this cleanup is
    // skipped.
    if (m_window) {
        m_window->removeEventFilter(this);
        disconnect(m_window, nullptr, this, nullptr);
    }
    m_window = window;
    if (!window)
        return;
    window->installEventFilter(this);
    // A window going away detaches the timer even when it was never hidden first.
    connect(window, &QObject::destroyed, this, [this] {
        // Only the instance that currently sits in the slot reacts to the window's destruction.
        if (instanceSlot().get() == this)
            onDetach();
    });
}

bool AppLifecycleScheduler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show)
            onShow();
        else if (event->type() == QEvent::Hide)
            onHide();
    }
    // Returning the base result lets every event through unchanged; the filter only observes.
    return QObject::eventFilter(watched, event);
}

void AppLifecycleScheduler::onShow()
{
    m_logger.log(QStringLiteral("AppLifecycle: onShow (in the foreground). timer periodic starting..."));
    startPeriodic();
}

void AppLifecycleScheduler::onHide()
{
    m_logger.log(QStringLiteral("AppLifecycle: onHide (in the background). timer periodic stopping...."));
    stopPeriodic();
}

void AppLifecycleScheduler::onDetach()
{
    m_logger.log(QStringLiteral("AppLifecycle: onDetach. timer periodic stopping...."));
    stopPeriodic();
}

void AppLifecycleScheduler::startPeriodic()
{
    // Repeated Show events or calls reuse the running timer instead of making a second one.
    if (m_timer)
        return;
    logIfEnabled(QStringLiteral("Periodic task started/restarted."));
    m_timer = m_timers.createTimer();
    // The callback does not capture this; at each tick it fetches the instance from the slot.
    m_timer->setCallback([] {
        if (!instanceSlot())
            failNotInitialized();
        instanceSlot()->m_logger.log(QStringLiteral("QuarvelloLifecycleEvent, onPeriodic, isAlive false."));
    });
    m_timer->start(m_period, true);
}

void AppLifecycleScheduler::stopPeriodic()
{
    if (!m_timer)
        return;
    m_timer->stop();
    // Resetting destroys the timer, so isPeriodicRunning() turns false and a later startPeriodic()
    // creates a fresh one.
    m_timer.reset();
    logIfEnabled(QStringLiteral("Periodic task stopped."));
}

void AppLifecycleScheduler::logIfEnabled(const QString& text)
{
    // At level 0 or below only the start and stop notes are silenced. Show, hide, detach, dispose
    // and tick lines are always written.
    if (m_logger.level > 0)
        m_logger.log(text);
}

}  // namespace qv
