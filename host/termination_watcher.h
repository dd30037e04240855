// Ends the program the orderly way when the system asks it to (SIGTERM at log-out or from a service
// manager, SIGINT from the terminal, SIGHUP when the terminal goes): the signal is carried into the
// event loop, where the callback closes the window as a user would. Not on Windows, whose system
// closes windows with messages.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace qv {

class TerminationWatcher final : public QObject {
    Q_OBJECT
public:
    // One watcher per process; `onTermination` runs on the UI thread, inside the exception guard.
    explicit TerminationWatcher(std::function<void()> onTermination, QObject* parent = nullptr);
    ~TerminationWatcher() override;

private:
    void drain();

    std::function<void()> m_onTermination;
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace qv
