// The one state holder of the quick actions. Pages and the second-start command processor add an
// event (an action and its sources); the holder writes a detail line into the console, checks the
// event against the record it holds and answers with one state: an error with its message, idle,
// or busy with the request the listening page is to run. It never runs an action itself.
#pragma once

#include <string>
#include <vector>

#include "core/base/state_holder.h"
#include "work/shortcut/shortcut_event.h"
#include "work/shortcut/shortcut_state.h"

namespace qv {

class ShortcutBloc final : public StateHolder<ShortcutState, ShortcutEvent> {
public:
    // Starts idle with the request's record and the console; `runRequest` holds the record that every
    // event checks and changes.
    ShortcutBloc(std::string workDir, ConsoleHandle console, RunRequest runRequest,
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
    ConsoleHandle m_console;
    RunRequest m_runRequest;
    // The sources of the current busy state's request.
    std::vector<std::string> m_busySources;
};

}  // namespace qv
