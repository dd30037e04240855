/*
 * Holds back Qt's messages while the application object starts, and turns a fatal one into a
 * single explanatory line and exit code 1. The constructor installs a process-wide handler and
 * starts watching. passed() stops watching and prints the held lines. The destructor calls
 * passed() and restores the previous handler. All shared state sits in globals guarded by one
 * mutex.
 */
#include "window_system_check.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

// Qt's message handler is one process-wide function, so what it needs lives here, only while a
// check runs.
QMutex g_lock;
QtMessageHandler g_previous = nullptr;
QStringList g_held;     // formatted messages, printed when the window system runs
QString g_firstReason;  // the first window-system message, which names the cause
bool g_watching = false;

void handleStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QMutexLocker lock(&g_lock);
    if (!g_watching) {
        // The lock is released before forwarding, so the previous handler runs without holding it.
        lock.unlock();
        if (g_previous)
            g_previous(type, context, message);
        return;
    }
    // The first message from a qt.qpa category is kept as the reason for a later fatal one.
    const bool windowSystem = context.category && QLatin1String(context.category).startsWith(QLatin1String("qt.qpa"));
    if (windowSystem && g_firstReason.isEmpty())
        g_firstReason = message;
    if (type != QtFatalMsg) {
        g_held << qFormatLogMessage(type, context, message);
        return;
    }
    // Without a qt.qpa message, the fatal message's first line is shown instead.
    const QString reason =
        (g_firstReason.isEmpty() ? message.section(QLatin1Char('\n'), 0, 0) : g_firstReason).trimmed();
    std::fprintf(stderr,
                 "quarvello: the window system did not start (%s); without a display run it under Xvfb: "
                 "xvfb-run -a quarvello\n",
                 reason.toUtf8().constData());
    std::fflush(stderr);
    // _Exit ends the process at once, without running atexit handlers.
    std::_Exit(1);
}

}  // namespace

WindowSystemCheck::WindowSystemCheck()
{
    QMutexLocker lock(&g_lock);
    g_watching = true;
    g_held.clear();
    g_firstReason.clear();
    g_previous = qInstallMessageHandler(handleStartMessage);
}

WindowSystemCheck::~WindowSystemCheck()
{
    passed();
    qInstallMessageHandler(g_previous);
}

void WindowSystemCheck::passed()
{
    QStringList held;
    {
        QMutexLocker lock(&g_lock);
        if (!g_watching)
            return;
        g_watching = false;
        held.swap(g_held);
    }
    for (const QString& line : held)
        std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

}  // namespace qv
