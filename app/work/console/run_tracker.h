// The busy time of a page that runs quick actions into the console: the runs it started that have
// not ended yet, and its busy flag shown on its overlay. The console's settle signal ends the busy
// time only once every run has sent its end notice.
#pragma once

#include "work/shortcut/run_request.h"

#include <QObject>

#include <functional>

namespace qv {

class BusyOverlay;
class ShortcutBloc;

class RunTracker final : public QObject {
    Q_OBJECT
public:
    // Shows the busy flag on `overlay`, which must outlive the tracker (both belong to the page).
    explicit RunTracker(BusyOverlay& overlay, QObject* parent = nullptr);

    bool busy() const { return m_busy; }
    void setBusy(bool busy);

    // Runs a busy state's request on the state holder's runner, counted until the runner's end notice.
    void run(const RunRequest& request, ShortcutBloc& bloc);

    // The console's settle signal: when the page is busy and none of its runs still works, calls
    // `endRun` (what the page does at the end of a run) and ends the busy time.
    void onConsoleSettled(const std::function<void()>& endRun);

private:
    BusyOverlay& m_overlay;
    bool m_busy = false;
    int m_runsInProgress = 0;
};

}  // namespace qv
