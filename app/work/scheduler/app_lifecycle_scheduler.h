// The lifecycle timer: a periodic timer that runs while the main window is shown. Its ticks only
// write a log entry; jobs run on the job registry's own scheduler. One instance per process, made
// by initialize() when the application root starts and ended by dispose() with the window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/base/clock.h"

class QWidget;

namespace qv {

class AppLogger;

// Where the lifecycle timer writes: `log` at every level; the start and stop notes only when
// `level` is above 0.
struct LifecycleLogger {
    int level = 0;
    std::function<void(const QString& text)> log{};
};

// The lifecycle logger at the level the ".env" text `levelText` gives (0 when the key is missing),
// writing information entries to `logger`. A level that is not a whole number is 0, with a warning
// entry.
LifecycleLogger makeLifecycleLogger(const std::optional<QString>& levelText, AppLogger& logger);

class AppLifecycleScheduler final : public QObject {
    Q_OBJECT
public:
    // The instance. Throws std::logic_error "AppLifecycleScheduler not initialized. Call initialize in
    // main()." when there is none.
    static AppLifecycleScheduler& instance();

    // Makes the instance, unless there is one: it follows `window` (when given) being shown, hidden
    // and destroyed, and starts its timer with `period` at once. `timers` must outlive it.
    static void initialize(LifecycleLogger logger, std::chrono::milliseconds period, TimerFactory& timers,
                           QWidget* window = nullptr);

    // Stops the timer, lets go of the window and empties the instance slot; initialize() may then
    // make a new instance.
    static void dispose();

    ~AppLifecycleScheduler() override;

    std::chrono::milliseconds period() const { return m_period; }
    bool isPeriodicRunning() const { return m_timer != nullptr; }

    void startPeriodic();
    void stopPeriodic();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppLifecycleScheduler(LifecycleLogger logger, std::chrono::milliseconds period, TimerFactory& timers);

    void attach(QWidget* window);
    void onShow();
    void onHide();
    void onDetach();
    void logIfEnabled(const QString& text);

    LifecycleLogger m_logger;
    std::chrono::milliseconds m_period;
    TimerFactory& m_timers;
    std::unique_ptr<Timer> m_timer;
    QPointer<QWidget> m_window;
};

}  // namespace qv
