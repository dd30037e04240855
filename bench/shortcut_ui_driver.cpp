// Lists a tree into the real console view the way the quick actions do: a list event to the state
// holder, its busy state's request run on a worker thread into the console buffer, and a shown
// ConsoleView (offscreen) polling that buffer once a second and taking the new lines in. Records
// the longest time the UI thread's event loop went without turning (a 1 ms heartbeat timer), when
// the view shows the last line, and the memory of the process: idle before the run, its peak, and
// with the finished view once the console has settled.
//
// Usage: shortcut_ui_driver TREE
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/platform/profile.h"
#include "work/console/console_view.h"
#include "work/shortcut/action_runner.h"
#include "work/shortcut/default_shortcut_config.h"
#include "work/shortcut/shortcut_bloc.h"

namespace {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// A QTimer-backed timer that also tells the driver when each of its ticks has been handled.
class NotingTimer final : public qv::Timer {
public:
    NotingTimer(std::unique_ptr<qv::Timer> inner, std::function<void()> afterTick)
        : m_inner(std::move(inner)), m_afterTick(std::move(afterTick))
    {
    }
    void start(std::chrono::milliseconds interval, bool repeating) override
    {
        m_inner->setCallback([this] {
            fire();
            m_afterTick();
        });
        m_inner->start(interval, repeating);
    }
    void stop() override { m_inner->stop(); }
    bool isActive() const override { return m_inner->isActive(); }

private:
    std::unique_ptr<qv::Timer> m_inner;
    std::function<void()> m_afterTick;
};

class NotingTimers final : public qv::TimerFactory {
public:
    explicit NotingTimers(std::function<void()> afterTick) : m_afterTick(std::move(afterTick)) {}
    std::unique_ptr<qv::Timer> createTimer() override
    {
        return std::make_unique<NotingTimer>(m_timers.createTimer(), m_afterTick);
    }

private:
    qv::QtTimerFactory m_timers;
    std::function<void()> m_afterTick;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shortcut_ui_driver TREE\n");
        return 2;
    }
    QTemporaryDir base;
    auto console = std::make_shared<qz::ConsoleBufferLogger>();
    auto record = std::make_shared<qz::ConfigRecord>(qv::defaultShortcutConfig(base.path().toStdString()));
    record->os = qz::currentProfile().osName;
    qv::ShortcutBloc bloc(base.path().toStdString(), console, qv::RunRequest(qz::PathAction::idle, record, console));
    qv::ActionRunner runner;

    QElapsedTimer clock;
    qint64 lastBeat = 0;
    qint64 longestGap = 0;
    qint64 runEnd = -1;
    qint64 shownAt = -1;
    qint64 settledAt = -1;
    bool measuring = false;
    int exitCode = 1;
    qv::ConsoleView* view = nullptr;

    // The last line is on screen once the view has looked again after the run's end (the pages ask it
    // to then) and has taken all of the text in.
    bool lookedAfterEnd = false;
    auto checkShown = [&] {
        if (shownAt < 0 && lookedAfterEnd && !view->catchingUp())
            shownAt = clock.nsecsElapsed();
    };
    NotingTimers timers([&] {
        if (runEnd >= 0)
            lookedAfterEnd = true;
        checkShown();
    });

    QWidget window;
    window.resize(1024, 700);
    auto* layout = new QVBoxLayout(&window);
    view = new qv::ConsoleView(console, timers, [&] {
        if (shownAt >= 0 && settledAt < 0) {
            settledAt = clock.nsecsElapsed();
            app.quit();
        }
    });
    layout->addWidget(view);
    window.show();

    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (measuring)
            longestGap = std::max(longestGap, now - lastBeat);
        lastBeat = now;
        checkShown();
    });

    bloc.listen(&app, [&](const qv::ShortcutState& state) {
        if (const auto* busy = std::get_if<qv::ShortcutStateBusy>(&state)) {
            qv::runRequestedAction(busy->runRequest, runner, &app, [&](const qv::RunOutcome& outcome) {
                runEnd = clock.nsecsElapsed();
                exitCode = outcome.exitCode;
                // As the pages do at the end of their runs.
                view->refresh();
                lookedAfterEnd = true;
                checkShown();
            });
        }
    });

    long idleKiB = 0;
    clock.start();
    heartbeat.start();
    // The window settles first; the idle memory is taken just before the run.
    QTimer::singleShot(500, [&] {
        idleKiB = statusKiB("VmRSS");
        clock.restart();
        lastBeat = 0;
        measuring = true;
        bloc.add(qv::ShortcutListEvent({argv[1]}));
    });
    app.exec();

    const long finishedKiB = statusKiB("VmRSS");
    const long peakKiB = statusKiB("VmHWM");
    const std::string text = console->contents();
    const auto lines = std::count(text.begin(), text.end(), '\n');
    const bool complete = view->shownText().size() == QString::fromStdString(text).size();
    std::printf("lines %td  text %.1f MB  run %.0f ms  last line shown %.0f ms  longest UI gap %.1f ms  "
                "idle %.1f MB  peak +%.1f MB  finished view +%.1f MB (%.2fx text)  %s  exit %d\n",
                lines, static_cast<double>(text.size()) / 1e6, static_cast<double>(runEnd) / 1e6,
                static_cast<double>(shownAt) / 1e6, static_cast<double>(longestGap) / 1e6,
                static_cast<double>(idleKiB) / 1024.0, static_cast<double>(peakKiB - idleKiB) / 1024.0,
                static_cast<double>(finishedKiB - idleKiB) / 1024.0,
                static_cast<double>(finishedKiB - idleKiB) * 1024.0 / static_cast<double>(text.size()),
                complete ? "view complete" : "VIEW INCOMPLETE", exitCode);
    return exitCode;
}
