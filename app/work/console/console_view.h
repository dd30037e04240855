// Shows the text of the one console buffer, polled once a second, and tells its page when the text
// has stopped changing: the only sign the pages get that a quick action has finished. A poll asks
// the buffer only how long it is; when it has grown, the view takes the new blocks (shared, never
// copied) and finds their lines a bounded slice per turn of the event loop, so a run of hundreds of
// thousands of lines reaches the screen while the window keeps answering.
#pragma once

#include "core/base/clock.h"
#include "work/console/console_lines.h"
#include "work/quick_actions/run_request.h"

#include <QWidget>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace qv {

class ConsoleTextView;

class ConsoleView final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPollPeriod{1000};
    static constexpr std::chrono::milliseconds kFollowPeriod{100};
    // Unchanged polls after which every further unchanged poll reports the console settled.
    static constexpr int kSettleTicks = 2;
    // The bytes of new text whose lines are found in one turn of the event loop.
    static constexpr std::size_t kSliceBytes = std::size_t{2} * 1024 * 1024;

    // Shows `console`'s buffer (read only; the view never writes to it). `onSettled` is called at the
    // third poll in a row that finds the same length, and at every unchanged poll after that, so the
    // callee ignores calls when it has nothing to finish.
    ConsoleView(ConsoleHandle console, TimerFactory& timers, std::function<void()> onSettled,
                QWidget* parent = nullptr);
    ~ConsoleView() override;

    // The text on screen: the buffer as the last poll that saw another length found it, as far as
    // its lines have been taken in.
    QString shownText() const;
    int unchangedTicks() const { return m_unchangedTicks; }
    // Takes in the text written since the screen last changed, between polls: for the end of a run,
    // so its last lines show at once. Only a poll counts towards the settle signal, and a poll after
    // this still counts the text as new when its length differs from the previous poll's.
    void refresh();
    // While a run works: takes the new text in every kFollowPeriod as refresh() does, so that little
    // is left to take in when the run ends. The settle signal still counts the polls alone.
    void startFollowing();
    void stopFollowing();
    bool following() const { return m_follow->isActive(); }
    // True while new text of the last poll still waits for its turn.
    bool catchingUp() const { return !m_lines.indexed(); }
    ConsoleTextView* textView() const { return m_text; }

private:
    void tick();
    void takeNewText();
    // A slice of the text taken in; `taken` for the first slice after new text came.
    void indexSlice(bool taken, bool restarted);

    ConsoleHandle m_console;
    std::function<void()> m_onSettled;
    std::unique_ptr<Timer> m_timer;
    std::unique_ptr<Timer> m_follow;
    ConsoleLines m_lines;
    ConsoleTextView* m_text;
    qz::TextBuffer::Position m_shown;
    std::size_t m_polledLength = 0;
    int m_unchangedTicks = 0;
    bool m_sliceQueued = false;
};

}  // namespace qv
