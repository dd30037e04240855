// What a form shows while its request runs: the button is disabled, so a second press sends
// nothing, and a thin bar under it moves. Both come back once the answer, or the failure, is in.
#pragma once

#include <QPointer>
#include <QProgressBar>

class QPushButton;

namespace qv {

class FormBusy final : public QProgressBar {
    Q_OBJECT
public:
    // Works for `button`; the bar's place in the layout is kept while it is hidden.
    explicit FormBusy(QPushButton& button, QWidget* parent = nullptr);

    bool running() const { return m_running; }
    void begin();
    void end();

private:
    QPointer<QPushButton> m_button;
    bool m_running = false;
};

}  // namespace qv
