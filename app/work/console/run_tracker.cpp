#include "work/console/run_tracker.h"

#include "core/controls/busy_overlay.h"
#include "work/console/shortcut_runner.h"
#include "work/shortcut/action_runner.h"

#include <QPointer>

namespace qv {

RunTracker::RunTracker(BusyOverlay& overlay, QObject* parent) : QObject(parent), m_overlay(overlay) {}

void RunTracker::setBusy(bool busy)
{
    m_busy = busy;
    m_overlay.setLoading(busy);
}

void RunTracker::run(const RunRequest& request, ShortcutBloc& bloc)
{
    QPointer<RunTracker> self(this);
    if (runRequestedAction(request, shortcutRunner(bloc), this, [self](const RunOutcome&) {
            if (self)
                --self->m_runsInProgress;
        }))
        ++m_runsInProgress;
}

void RunTracker::onConsoleSettled(const std::function<void()>& endRun)
{
    // A quiet console while a run still works (a large file, a long hash, a slow disk) is no end.
    if (!m_busy || m_runsInProgress > 0)
        return;
    endRun();
    setBusy(false);
}

}  // namespace qv
