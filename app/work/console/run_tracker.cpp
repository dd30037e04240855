#include "work/console/run_tracker.h"

#include "core/controls/busy_overlay.h"
#include "work/console/console_view.h"
#include "work/console/freed_memory.h"
#include "work/quick_actions/run_threads.h"
#include "work/quick_actions/shortcut_bloc.h"

namespace qv {

RunTracker::RunTracker(BusyOverlay& overlay, ShortcutBloc& bloc, ConsoleView& console, QObject* parent)
    : QObject(parent), m_overlay(overlay), m_bloc(&bloc), m_console(&console)
{
    connect(&bloc, &ShortcutBloc::runFinished, this, [this] {
        if (m_console) {
            m_console->refresh();
            if (m_bloc && !m_bloc->runWorking())
                m_console->stopFollowing();
        }
        // What the run's worker held for its walk and its lines is free now.
        returnFreedMemory();
    });
}

RunTracker::~RunTracker()
{
    if (m_busy && m_taken && m_bloc)
        m_bloc->releaseRun(*m_taken);
}

void RunTracker::setBusy(bool busy)
{
    m_busy = busy;
    if (!busy) {
        m_taken.reset();
        if (m_console && !(m_bloc && m_bloc->runWorking()))
            m_console->stopFollowing();
    }
    m_overlay.setLoading(busy);
}

void RunTracker::take(const ShortcutStateBusy& state)
{
    setBusy(true);
    m_taken = state;
    if (m_console)
        m_console->startFollowing();
}

void RunTracker::run(const RunRequest& request, const qz::VariableMap& environment)
{
    if (!m_bloc)
        return;
    QPointer<RunTracker> self(this);
    QPointer<ShortcutBloc> bloc(m_bloc);
    // The state the page took, which a page with its own record runs a copy of the request of.
    const std::optional<ShortcutStateBusy> taken = m_taken;
    // The end notice goes through the holder's runner, which outlives the page: a run whose page has
    // gone by then hands its busy state back to the holder.
    RunThreads& runner = m_bloc->runner();
    if (runRequestedAction(
            request, runner, &runner,
            [self, bloc, taken](const RunOutcome&) {
                if (!bloc)
                    return;
                bloc->runEnded();
                if (!self && taken)
                    bloc->releaseRun(*taken);
            },
            environment))
        m_bloc->runStarted();
}

void RunTracker::onConsoleSettled(const std::function<void()>& endRun)
{
    // A quiet console while a run still works (a large file, a long hash, a slow disk, a quiet batch
    // line) is no end.
    if (!m_busy || (m_bloc && m_bloc->runWorking()))
        return;
    endRun();
    setBusy(false);
}

}  // namespace qv
