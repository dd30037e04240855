// The one state holder of the quick actions. Pages and the second-start command processor add an
// event (an action and its sources); the holder writes a detail line into the console, checks the
// event against the record it holds and answers with one state: an error with its message, idle,
// or busy with the request the listening page is to run. It never runs an action itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/state_holder.h"
#include "core/context/app_variables.h"
#include "work/quick_actions/run_threads.h"
#include "work/quick_actions/shortcut_event.h"
#include "work/quick_actions/shortcut_state.h"

namespace qv {

class ShortcutBloc final : public StateHolder<ShortcutState, ShortcutEvent> {
    Q_OBJECT
public:
    // The console line of a request that is refused because another run works on the console.
    static constexpr std::string_view kRunInProgressLine =
        "e: busy: another run works on this console; this request is not run.";

    // Starts idle with the request's record and the console; `runRequest` holds the record that every
    // event checks and changes. An event's configuration file under "~" is read from the home of
    // `variables` (the application's), which must outlive the holder.
    ShortcutBloc(std::string workDir, ConsoleHandle console, RunRequest runRequest, const AppVariables& variables,
                 StateObserver* observer = nullptr, QObject* parent = nullptr);

    const std::string& workDir() const { return m_workDir; }
    void setWorkDir(std::string workDir) { m_workDir = std::move(workDir); }
    const ConsoleHandle& console() const { return m_console; }
    const RunRequest& runRequest() const { return m_runRequest; }
    void setRunRequest(RunRequest runRequest) { m_runRequest = std::move(runRequest); }

    // Queued like an event: when the current state is still the busy state `taken` (the same request
    // and fields), the holder goes back to idle without a console line. For a page that goes away
    // while it is busy with that state, and for a run that ends when no page waits for it, so that no
    // busy state stays current with nobody left to end it. A state that another page took since (a
    // second start's request sent again by the page it opens) is not released.
    void releaseRun(const ShortcutStateBusy& taken);

    // The runner of the quick actions' runs, one for the window: made on first use as a child of the
    // holder, so a run a page started goes on when that page is left and is waited for only when the
    // window closes. A runner a test made a child of the holder before is used instead.
    RunThreads& runner();

    // The runs that work on the console now, whichever page started them: single actions and
    // batches alike, counted from their start to their end on the UI thread. While one works, a
    // request for another run is refused with kRunInProgressLine, and the console is not cleared, so
    // no run's lines are cut short by another request.
    bool runWorking() const { return m_runsWorking > 0; }
    void runStarted() { ++m_runsWorking; }
    // Emits runFinished.
    void runEnded();
    // Clears the console unless a run works on it or the current busy state's run has ended without
    // that state ending yet; true when it was cleared.
    bool clearConsole();
    // Writes kRunInProgressLine and returns true while a run works on the console.
    bool refuseWhileRunning();

Q_SIGNALS:
    // A run on the console ended: the views take its last lines in at once.
    void runFinished();

protected:
    void handle(const ShortcutEvent& event) override;

private:
    // The record the event is to use when it passes the checks (its sources set to the event's
    // non-blank sources); null after an error state was emitted.
    ConfigHandle checkShortcutEvent(const ShortcutEvent& event);
    void onIdleEvent(const ShortcutEvent& event);
    void onSearchEvent(const ShortcutEvent& event);
    void onActionEvent(const ShortcutEvent& event);

    void emitError(std::string message, ConfigHandle config, const ShortcutEvent& event);
    void emitBusy(qz::PathAction stateAction, qz::PathAction runAction, ConfigHandle config,
                  const ShortcutEvent& event);

    std::string m_workDir;
    const AppVariables& m_variables;
    ConsoleHandle m_console;
    RunRequest m_runRequest;
    // The sources of the current busy state's request.
    std::vector<std::string> m_busySources;
    int m_runsWorking = 0;
};

}  // namespace qv
