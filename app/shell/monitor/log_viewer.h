// The log viewer: the application log's kept entries, oldest first, one printed line each, on a dark
// palette, with a back button.
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace qv {

class AppLogger;

class LogViewer final : public QWidget {
    Q_OBJECT
public:
    explicit LogViewer(AppLogger& logger, QWidget* parent = nullptr);

    // Reads the history again.
    void refresh();

Q_SIGNALS:
    void backRequested();

private:
    AppLogger& m_logger;
    QPlainTextEdit* m_text;
};

}  // namespace qv
