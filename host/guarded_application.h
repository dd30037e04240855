// The application object of the program: the last net under the exception guard. An exception that
// escapes an event handler becomes one "Uncaught app exception" entry of the log, and the event loop
// goes on.
#pragma once

#include <QApplication>

#include <functional>

namespace qv {

// Runs `deliver` (the delivery of `event` to `receiver`); an exception it lets out goes to the
// guard's sink, naming the event type and the receiver's class, and the event counts as not handled.
bool deliverGuarded(QObject* receiver, QEvent* event, const std::function<bool()>& deliver) noexcept;

class GuardedApplication final : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qv
