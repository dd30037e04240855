// Lists a tree into the real console view the way the quick actions do: a list event to the state
// holder, its busy state's request run by a page's run tracker on a worker thread into the console
// buffer, and a shown ConsoleView (offscreen) polling that buffer once a second and taking the new
// lines in. Records the longest time the UI thread's event loop went without turning (a 1 ms
// heartbeat timer), when the view shows the last line, the UI thread's time on a CPU from the run's
// start to the settled console, and the memory of the process: idle before the run, its peak, and
// with the finished view once the console has settled. For the longest gap it also tells where the
// UI thread was: its time on a CPU and waiting in the run queue for one (the kernel's scheduler
// statistics), and what another thread saw it doing every 0.5 ms meanwhile ("R" runnable; else its
// state, the system call it is in, "202@address" a futex wait on the lock or semaphore at that
// address, and the kernel function it sleeps in).
//
// With --handover the run comes as a second start's does: the request arrives from the command line,
// the page that starts its run goes away at once (the router opens a new page for it), and the page
// that shows the console took the same request again without running it.
//
// With --repeat N the typed run is made N times in a row in one process, the console cleared after
// each, and the memory above idle is printed with each finished view and after each clear.
//
// Usage: shortcut_ui_driver [--handover | --repeat N] TREE
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>

#include <atomic>
#include <map>
#include <thread>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/controls/busy_overlay.h"
#include "engine/platform/profile.h"
#include "work/console/console_view.h"
#include "work/console/run_tracker.h"
#include "work/quick_actions/run_threads.h"
#include "work/quick_actions/default_shortcut_config.h"
#include "work/quick_actions/shortcut_bloc.h"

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

// The calling thread's time on a CPU and its time waiting in the run queue for one, in ns (the
// kernel's scheduler statistics; zeros where they cannot be read).
struct SchedTimes {
    qint64 onCpu = 0;
    qint64 waiting = 0;
};

SchedTimes threadSchedTimes(int fd)
{
    char text[128];
    const ssize_t n = fd < 0 ? -1 : pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return {};
    text[n] = '\0';
    long long onCpu = 0;
    long long waiting = 0;
    if (std::sscanf(text, "%lld %lld", &onCpu, &waiting) != 2)
        return {};
    return {onCpu, waiting};
}

// Looks at the UI thread from another thread while its heartbeat is late: the thread's state and,
// when it is in the kernel, the call and the kernel function it waits in, sampled every 0.5 ms over
// the longest late stretch. Tells a wait for a lock or for the memory map from a wait for a CPU.
class GapWatch {
public:
    explicit GapWatch(std::atomic<qint64>& beats)
        : m_beats(beats), m_task("/proc/self/task/" + std::to_string(syscall(SYS_gettid)) + "/"),
          m_thread([this] { watch(); })
    {
    }
    ~GapWatch()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // "state syscall wchan" of the samples of the longest late stretch, most frequent first.
    std::string longestStretch()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        std::multimap<int, std::string, std::greater<>> byCount;
        for (const auto& [what, count] : m_longest)
            byCount.emplace(count, what);
        std::string text;
        for (const auto& [count, what] : byCount)
            text += (text.empty() ? "" : ", ") + std::to_string(count) + "x " + what;
        return text.empty() ? "none" : text;
    }

private:
    static std::string firstWord(const std::string& path)
    {
        std::ifstream in(path);
        std::string word;
        in >> word;
        return word;
    }
    std::string sample() const
    {
        std::ifstream stat(m_task + "stat");
        std::string all;
        std::getline(stat, all);
        const auto close = all.rfind(')');
        const char state = close != std::string::npos && close + 2 < all.size() ? all[close + 2] : '?';
        if (state == 'R')
            return "R";
        std::ifstream call(m_task + "syscall");
        std::string number, first;
        call >> number >> first;
        if (number == "202")
            number += "@" + first;
        return std::string(1, state) + " " + number + " " + firstWord(m_task + "wchan");
    }
    void watch()
    {
        qint64 seen = -1;
        int lateSamples = 0;
        std::map<std::string, int> stretch;
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            const qint64 beats = m_beats.load();
            if (beats == 0)
                continue;  // not measuring yet
            if (beats != seen) {
                if (lateSamples > m_longestSamples) {
                    m_longestSamples = lateSamples;
                    m_longest = stretch;
                }
                seen = beats;
                lateSamples = 0;
                stretch.clear();
                continue;
            }
            // Late once the beat is 2 ms overdue (four samples of the same count).
            if (++lateSamples >= 4)
                ++stretch[sample()];
        }
    }

    std::atomic<qint64>& m_beats;
    std::string m_task;
    std::atomic<bool> m_stop{false};
    int m_longestSamples = 0;
    std::map<std::string, int> m_longest;
    std::thread m_thread;
};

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
    const bool handover = argc == 3 && std::string(argv[1]) == "--handover";
    const int repeats = argc == 4 && std::string(argv[1]) == "--repeat" ? std::atoi(argv[2]) : 1;
    if (argc != 2 && !handover && repeats <= 1) {
        std::fprintf(stderr, "usage: shortcut_ui_driver [--handover | --repeat N] TREE\n");
        return 2;
    }
    const std::string tree = argv[argc - 1];
    QTemporaryDir base;
    auto console = std::make_shared<qz::ConsoleBufferLogger>();
    auto record = std::make_shared<qz::ConfigRecord>(qv::defaultShortcutConfig(base.path().toStdString()));
    record->os = qz::currentProfile().osName;
    qv::ShortcutBloc bloc(base.path().toStdString(), console, qv::RunRequest(qz::PathAction::idle, record, console));

    QElapsedTimer clock;
    qint64 lastBeat = 0;
    qint64 longestGap = 0;
    qint64 longestGapAt = 0;
    // Where the UI thread was during the longest gap: on a CPU, waiting for one, or neither (asleep
    // or blocked).
    const int schedFd = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    SchedTimes lastTimes;
    SchedTimes startTimes;
    SchedTimes gapTimes;
    std::atomic<qint64> beats{0};
    GapWatch gapWatch(beats);
    qint64 runEnd = -1;
    qint64 shownAt = -1;
    qint64 settledAt = -1;
    bool measuring = false;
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

    // The end of a run, seen before the pages' trackers see it.
    QObject::connect(&bloc, &qv::ShortcutBloc::runFinished, &app, [&] { runEnd = clock.nsecsElapsed(); });

    qv::SystemClock systemClock;
    QWidget window;
    window.resize(1024, 700);
    auto* layout = new QVBoxLayout(&window);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    auto* overlay = new qv::BusyOverlay(body, false, systemClock, timers);
    layout->addWidget(overlay);
    long idleKiB = 0;
    int runsLeft = repeats;
    std::string memoryLine;
    view = new qv::ConsoleView(console, timers, [&] {
        if (shownAt < 0 || settledAt >= 0)
            return;
        settledAt = clock.nsecsElapsed();
        if (repeats <= 1) {
            app.quit();
            return;
        }
        const long finishedKiB = statusKiB("VmRSS");
        // As a page does when its console has settled; then the console is free to clear.
        bloc.add(qv::ShortcutIdleEvent({tree}));
        QTimer::singleShot(0, [&] { bloc.clearConsole(); });
        // The view lets the cleared text go at its next poll.
        QTimer::singleShot(1500, [&, finishedKiB] {
            char part[96];
            std::snprintf(part, sizeof part, "  run %d: view +%.1f MB, cleared +%.1f MB", repeats - runsLeft + 1,
                          static_cast<double>(finishedKiB - idleKiB) / 1024.0,
                          static_cast<double>(statusKiB("VmRSS") - idleKiB) / 1024.0);
            memoryLine += part;
            if (--runsLeft == 0) {
                std::printf("idle %.1f MB%s\n", static_cast<double>(idleKiB) / 1024.0, memoryLine.c_str());
                app.exit(0);
                return;
            }
            runEnd = shownAt = settledAt = -1;
            lookedAfterEnd = false;
            bloc.add(qv::ShortcutListEvent({tree}));
        });
    });
    column->addWidget(view);
    // The page that shows the console.
    qv::RunTracker shown(*overlay, bloc, *view);
    // Its tracker has taken the run's end in by now (connected before this).
    QObject::connect(&bloc, &qv::ShortcutBloc::runFinished, &app, [&] {
        lookedAfterEnd = true;
        checkShown();
    });
    window.show();

    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const SchedTimes times = threadSchedTimes(schedFd);
        if (measuring && now - lastBeat > longestGap) {
            longestGap = now - lastBeat;
            longestGapAt = now;
            gapTimes = {times.onCpu - lastTimes.onCpu, times.waiting - lastTimes.waiting};
        }
        lastBeat = now;
        lastTimes = times;
        if (measuring)
            ++beats;
        checkShown();
    });

    bloc.listen(&app, [&](const qv::ShortcutState& state) {
        const auto* busy = std::get_if<qv::ShortcutStateBusy>(&state);
        if (!busy)
            return;
        if (busy->fromCommandLine) {
            // The page the second start opened runs the request and is replaced at once; the page
            // opened next sends the request again as its own event.
            QWidget gone;
            qv::BusyOverlay goneOverlay(new QWidget, false, systemClock, timers, &gone);
            qv::ConsoleView goneView(console, timers, {});
            qv::RunTracker leaving(goneOverlay, bloc, goneView);
            leaving.take(*busy);
            leaving.run(busy->runRequest, qz::processEnvironment());
            bloc.add(qv::ShortcutListEvent({tree}));
            return;
        }
        shown.take(*busy);
        shown.run(busy->runRequest, qz::processEnvironment());
    });

    clock.start();
    heartbeat.start();
    // The window settles first; the idle memory is taken just before the run.
    QTimer::singleShot(500, [&] {
        idleKiB = statusKiB("VmRSS");
        clock.restart();
        lastBeat = 0;
        lastTimes = startTimes = threadSchedTimes(schedFd);
        measuring = true;
        bloc.add(qv::ShortcutListEvent({tree}, {}, handover));
    });
    if (app.exec() == 0 && repeats > 1)
        return 0;

    const qint64 uiCpu = threadSchedTimes(schedFd).onCpu - startTimes.onCpu;
    const long finishedKiB = statusKiB("VmRSS");
    const long peakKiB = statusKiB("VmHWM");
    const std::string text = console->contents();
    const auto lines = std::count(text.begin(), text.end(), '\n');
    const bool complete = view->shownText().size() == QString::fromStdString(text).size();
    const int exitCode = complete && text.find("d, list, done.") != std::string::npos ? 0 : 1;
    std::printf(
        "lines %td  text %.1f MB  run %.0f ms  last line shown %.0f ms  longest UI gap %.1f ms (ending at %.0f ms; "
        "%.1f ms on a CPU, %.1f ms waiting for one; longest late stretch %s)  UI thread on a CPU %.0f ms in all  "
        "idle %.1f MB  peak +%.1f MB  finished view +%.1f MB (%.2fx text)  %s  exit %d\n",
        lines, static_cast<double>(text.size()) / 1e6, static_cast<double>(runEnd) / 1e6,
        static_cast<double>(shownAt) / 1e6, static_cast<double>(longestGap) / 1e6,
        static_cast<double>(longestGapAt) / 1e6, static_cast<double>(gapTimes.onCpu) / 1e6,
        static_cast<double>(gapTimes.waiting) / 1e6, gapWatch.longestStretch().c_str(),
        static_cast<double>(uiCpu) / 1e6, static_cast<double>(idleKiB) / 1024.0,
        static_cast<double>(peakKiB - idleKiB) / 1024.0, static_cast<double>(finishedKiB - idleKiB) / 1024.0,
        static_cast<double>(finishedKiB - idleKiB) * 1024.0 / static_cast<double>(text.size()),
        complete ? "view complete" : "VIEW INCOMPLETE", exitCode);
    return exitCode;
}
