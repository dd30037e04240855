// Lists a tree the way the quick actions do: a list event to the state holder, its busy state's
// request run on a worker thread into the console buffer. Records the longest time the UI thread's
// event loop went without turning, measured by a 1 ms heartbeat timer. With --poll the UI thread also
// reads the buffer's whole text once a second, as the console view does.
//
// Usage: shortcut_ui_driver TREE [--poll]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "engine/platform/profile.h"
#include "work/shortcut/action_runner.h"
#include "work/shortcut/default_shortcut_config.h"
#include "work/shortcut/shortcut_bloc.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool polling = argc == 3 && std::string_view(argv[2]) == "--poll";
    if (argc != 2 && !polling) {
        std::fprintf(stderr, "usage: shortcut_ui_driver TREE [--poll]\n");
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
    qint64 longestPoll = 0;
    qint64 runNs = 0;
    int exitCode = 1;

    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastBeat);
        lastBeat = now;
    });
    QTimer poll;
    poll.setInterval(1000);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const qint64 start = clock.nsecsElapsed();
        const std::string text = console->contents();
        longestPoll = std::max(longestPoll, clock.nsecsElapsed() - start);
    });

    bloc.listen(&app, [&](const qv::ShortcutState& state) {
        if (const auto* busy = std::get_if<qv::ShortcutStateBusy>(&state)) {
            qv::runRequestedAction(busy->runRequest, runner, &app, [&](const qv::RunOutcome& outcome) {
                runNs = clock.nsecsElapsed();
                exitCode = outcome.exitCode;
                app.quit();
            });
        }
    });

    clock.start();
    heartbeat.start();
    if (polling)
        poll.start();
    bloc.add(qv::ShortcutListEvent({argv[1]}));
    app.exec();

    const std::string text = console->contents();
    const auto lines = std::count(text.begin(), text.end(), '\n');
    std::printf("lines %td  run %.0f ms  longest UI gap %.1f ms  longest buffer read %.1f ms  exit %d\n", lines,
                static_cast<double>(runNs) / 1e6, static_cast<double>(longestGap) / 1e6,
                static_cast<double>(longestPoll) / 1e6, exitCode);
    return exitCode;
}
