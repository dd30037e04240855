// The runs of quick-action requests. A run goes to a worker thread, so the UI thread's event loop
// keeps turning while the action walks and writes into the console; its end is posted back to the
// UI thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <string>
#include <vector>

#include "engine/desktop/run_path_action.h"
#include "work/quick_actions/run_request.h"

namespace qv {

// The file-action runner a run calls on its worker thread (the engine's runPathAction, or a test's),
// with the environment the run sees.
using PathActionFunction = std::function<void(qz::PathAction, const std::vector<std::string>&, const qz::ConfigRecord&,
                                              qz::ToolLogger&, const qz::PathActionFinished&, const qz::VariableMap&)>;

// How a run ended: its own exit code (every run starts from 0) and the error that stopped it, if any.
struct RunOutcome {
    int exitCode = 0;
    std::string error;
};

using RunFinished = std::function<void(const RunOutcome&)>;

// The worker threads of the runs. Runs never wait for each other; the runner waits for the runs in
// progress when it goes away, so no action is cut off half-way through a file.
class RunThreads final : public QObject {
    Q_OBJECT
public:
    // The nice value of the runs' worker threads on Linux: below the UI thread's, so that the
    // window answers first when the cores are short.
    static constexpr int kWorkerNice = 2;

    explicit RunThreads(PathActionFunction action = qz::runPathAction, QObject* parent = nullptr);
    ~RunThreads() override;

    // Starts `work` on a worker thread.
    void start(std::function<void()> work);
    const PathActionFunction& action() const { return m_action; }
    // Waits up to `timeoutMs` for every run to end; true when none is left.
    bool waitForDone(int timeoutMs = -1);

private:
    PathActionFunction m_action;
    QThreadPool m_pool;
};

// Runs a busy state's request: the request's action on its record's sources, with its record, on a
// worker thread of `runner`, writing into the request's console. The record is read when the run
// starts (later changes on the UI thread do not reach it). Returns false, and runs nothing, when the
// request or a copy of it has run already. When the run ends, `onFinished` is called on the UI thread
// with its outcome, unless `receiver` is gone by then. The run sees `environment` (the
// application's variables, with the home directory the user chose). Call it on the UI thread.
bool runRequestedAction(const RunRequest& request, RunThreads& runner, QObject* receiver, RunFinished onFinished,
                        const qz::VariableMap& environment);

}  // namespace qv
