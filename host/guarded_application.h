// The application object of the program: the last net under the exception guard. An exception that
// escapes an event handler becomes one "Uncaught app exception" entry of the log, and the event loop
// goes on.
#pragma once

#include <QApplication>

namespace qv {

class GuardedApplication final : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qv
