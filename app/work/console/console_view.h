// Shows the text of the one console buffer by reading it once a second, and tells its page when the
// text has stopped changing: the only sign the pages get that a quick action has finished.
#pragma once

#include "core/base/clock.h"
#include "work/shortcut/run_request.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class QPlainTextEdit;

namespace qv {

class ConsoleView final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollPeriod{1000};
    // Unchanged polls after which every further unchanged poll reports the console settled.
    static constexpr int kSettleTicks = 2;

    // Shows `console`'s buffer (read only; the view never writes to it). `onSettled` is called at the
    // third poll in a row that finds the same length, and at every unchanged poll after that, so the
    // callee ignores calls when it has nothing to finish.
    ConsoleView(ConsoleHandle console, TimerFactory& timers, std::function<void()> onSettled,
                QWidget* parent = nullptr);
    ~ConsoleView() override;

    // The text on screen: the buffer as the last poll that saw another length found it.
    QString shownText() const;
    int unchangedTicks() const { return m_unchangedTicks; }

private:
    void tick();
    void show(const std::string& text);

    ConsoleHandle m_console;
    std::function<void()> m_onSettled;
    std::unique_ptr<Timer> m_timer;
    QPlainTextEdit* m_text;
    std::string m_lastText;
    int m_unchangedTicks = 0;
};

}  // namespace qv
