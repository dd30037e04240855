// Quick-action runs on worker threads.
#include "work/quick_actions/run_threads.h"

#include <exception>
#include <limits>

#include "core/base/uncaught.h"

#include <QThread>

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace qv {

namespace {

// A run's worker, and the threads its action starts (they take its priority), give way to the UI
// thread when the cores are short, so the window keeps answering while a long run works beside
// other programs.
void yieldToTheUiThread()
{
    QThread::currentThread()->setPriority(QThread::LowPriority);
#if defined(__linux__)
    // Linux's normal scheduling has no thread priorities; a thread's nice value serves instead
    // (for the calling thread only, as a thread is a task of its own there).
    setpriority(PRIO_PROCESS, 0, RunThreads::kWorkerNice);
#endif
}

}  // namespace

RunThreads::RunThreads(PathActionFunction action, QObject* parent) : QObject(parent), m_action(std::move(action))
{
    // A run never queues behind another: each gets a thread of its own when it starts.
    m_pool.setMaxThreadCount(std::numeric_limits<int>::max());
}

RunThreads::~RunThreads()
{
    m_pool.waitForDone();
}

void RunThreads::start(std::function<void()> work)
{
    m_pool.start([work = std::move(work)] {
        yieldToTheUiThread();
        work();
    });
}

bool RunThreads::waitForDone(int timeoutMs)
{
    return m_pool.waitForDone(timeoutMs);
}

bool runRequestedAction(const RunRequest& request, RunThreads& runner, QObject* receiver, RunFinished onFinished,
                        const qz::VariableMap& environment)
{
    if (!request.claimRun())
        return false;
    // The worker gets its own copy of the record, since the pages and the holder change the shared one
    // on the UI thread, and its own logger over the console's buffer, since the UI thread keeps writing
    // lines through the holder's console meanwhile. The buffer itself is safe between threads.
    const qz::PathAction action = request.action();
    auto config = std::make_shared<const qz::ConfigRecord>(*request.config());
    std::shared_ptr<qz::TextBuffer> buffer = request.console()->buffer();
    QPointer<QObject> target(receiver);
    const bool notify = receiver != nullptr && static_cast<bool>(onFinished);

    runner.start([&runner, action, config, buffer, target, notify, environment, onFinished = std::move(onFinished)] {
        qz::ConsoleBufferLogger console(buffer);
        RunOutcome outcome;
        try {
            runner.action()(
                action, config->sources, *config, console, [&outcome](int exitCode) { outcome.exitCode = exitCode; },
                environment);
        } catch (const std::exception& error) {
            // An archive file that cannot be created, or a directory whose existence cannot be told.
            outcome.exitCode = 1;
            outcome.error = error.what();
            console.errorLine("e, " + outcome.error);
        } catch (...) {
            outcome.exitCode = 1;
            outcome.error = "unknown error";
            console.errorLine("e, " + outcome.error);
        }
        if (!notify)
            return;
        // The runner outlives its workers, so the end is posted to it and handed on from there,
        // on the UI thread, where the receiver can be tested safely.
        QMetaObject::invokeMethod(
            &runner,
            [target, onFinished, outcome] {
                if (target)
                    guarded(QStringLiteral("runRequestedAction"), [&] { onFinished(outcome); });
            },
            Qt::QueuedConnection);
    });
    return true;
}

}  // namespace qv
