// The busy time of a page that runs quick actions into the console: the busy state of the state
// holder it took and its busy flag shown on its overlay. The console's settle signal ends the busy
// time only once no run works on the console (single actions and batch runs alike, whichever page
// started them). A page that goes away while busy hands its busy state back to the holder, so the
// holder never stays busy with nobody left to end it.
#pragma once

#include "engine/platform/environment.h"
#include "work/quick_actions/shortcut_state.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace qv {

class BusyOverlay;
class ConsoleView;
class ShortcutBloc;

class RunTracker final : public QObject {
    Q_OBJECT
public:
    // Shows the busy flag on `overlay`, which must outlive the tracker (both belong to the page), and
    // refreshes `console` after each run on the console has ended (single or batch, started by this
    // page or by one that has gone since), so that a run's last lines show when it ends, not only at
    // the next poll; while it holds a busy state and a run works, `console` follows the run.
    RunTracker(BusyOverlay& overlay, ShortcutBloc& bloc, ConsoleView& console, QObject* parent = nullptr);
    ~RunTracker() override;

    bool busy() const { return m_busy; }
    // Busy off also forgets the holder's busy state the page took.
    void setBusy(bool busy);

    // The page took a busy state of the holder: busy on until it ends.
    void take(const ShortcutStateBusy& state);
    // Runs a busy state's request (or the page's copy of it) on the state holder's runner with the
    // application's `environment`, counted by the holder as working until the runner's end notice.
    void run(const RunRequest& request, const qz::VariableMap& environment);

    // The console's settle signal: when the page is busy and no run works on the console, calls
    // `endRun` (what the page does at the end of a run) and ends the busy time.
    void onConsoleSettled(const std::function<void()>& endRun);

private:
    BusyOverlay& m_overlay;
    QPointer<ShortcutBloc> m_bloc;
    QPointer<ConsoleView> m_console;
    bool m_busy = false;
    std::optional<ShortcutStateBusy> m_taken;
};

}  // namespace qv
