/*
 * Carries termination signals into the Qt event loop through a pipe. The handler writes one byte,
 * a socket notifier on the read end wakes the loop, and drain empties the pipe and runs the
 * callback under the guard. The pipe is global because a handler reaches no object, which limits
 * the process to one watcher.
 */
#include "termination_watcher.h"

#include "core/base/uncaught.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace qv {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The write end is all a signal handler may touch: write() is async-signal-safe.
int g_pipe[2] = {-1, -1};

void onSignal(int)
{
    // Saving errno keeps the interrupted code from seeing a value changed by write.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationWatcher::TerminationWatcher(std::function<void()> onTermination, QObject* parent)
    : QObject(parent), m_onTermination(std::move(onTermination))
{
    if (g_pipe[0] != -1)
        throw std::logic_error("a termination watcher already runs");
    // Non-blocking ends keep a handler from blocking on a full pipe, and let drain stop once the
    // pipe is empty.
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot watch for termination signals: no pipe");
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatcher::drain);
}

TerminationWatcher::~TerminationWatcher()
{
    // The default handlers are restored before the pipe closes, so no late signal writes to a
    // closed descriptor.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
    delete m_notifier;
    close(g_pipe[0]);
    close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationWatcher::drain()
{
    char bytes[16];
    // Several signals may have queued several bytes, and they lead to one callback run.
    while (read(g_pipe[0], bytes, sizeof(bytes)) > 0) {
    }
    guarded(QStringLiteral("termination"), m_onTermination);
}

}  // namespace qv
