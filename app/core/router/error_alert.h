// The error alert over a page: every error and exception entry the log records while the alert's
// host lives pops up in red, under the page's app bar, with the title "Error occurred", the entry's
// text and "copy", which puts that text on the clipboard.
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace qv {

class AppLogger;
class Clipboard;
struct LogEntry;

class ErrorAlert final : public QFrame {
    Q_OBJECT
public:
    // Shows over `host`; `logger` and `clipboard` outlive the alert.
    ErrorAlert(QWidget& host, AppLogger& logger, Clipboard& clipboard);

    // The text shown now ("" while hidden).
    QString message() const;
    // Places a shown alert again, under the app bar of the page that shows now.
    void relocate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEntry(const LogEntry& entry);
    void place();

    QWidget& m_host;
    Clipboard& m_clipboard;
    QLabel* m_message;
};

// The text an alert shows for an entry: its message, then ": " and the error when there is one.
QString alertText(const LogEntry& entry);

}  // namespace qv
