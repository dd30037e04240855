// The "Path Launcher" of the work pages: a dialog that takes a file or directory path (or an
// address) and opens it with the system. Failures are logged, never shown.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/context/app_variables.h"

#include <QDialog>

#include <stdexcept>

class QLineEdit;

namespace qv {

// An opening the system could not do; its message is the opener's.
class UnsupportedOperationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PathLauncherDialog final : public QDialog {
    Q_OBJECT
public:
    explicit PathLauncherDialog(QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* field() const { return m_field; }

private:
    QLineEdit* m_field;
};

// Shows the dialog over `page` without blocking and launches what it gives back ("Launch" with a
// non-empty text); "Cancel" does nothing. The result is dropped when the page has gone meanwhile.
void openPathLauncher(QWidget& page, const AppServices& services, const AppVariables& variables);

// Opens `text` (trimmed and resolved) with the system opener; a failure goes to the logger.
void launchPath(const QString& text, const AppServices& services, const AppVariables& variables);

}  // namespace qv
