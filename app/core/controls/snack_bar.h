// The snack bar of a window: a short message in a bar along the bottom edge, shown for a while and
// then taken away. Messages that come while one shows wait their turn.
#pragma once

#include "core/base/clock.h"

#include <QObject>

#include <chrono>
#include <deque>
#include <memory>

class QLabel;
class QWidget;

namespace qv {

inline constexpr std::chrono::milliseconds kSnackBarDuration{4000};

class SnackBarMessenger final : public QObject {
    Q_OBJECT
public:
    // Shows the messages over `host`, which outlives the messenger.
    SnackBarMessenger(QWidget& host, TimerFactory& timers);
    ~SnackBarMessenger() override;

    void showSnackBar(const QString& text, std::chrono::milliseconds duration = kSnackBarDuration);

    // The message shown now; empty when none shows.
    QString currentText() const;
    // Messages waiting after the one shown.
    std::size_t waiting() const { return m_queue.size(); }
    // The bar, for tests and screenshots.
    QLabel* bar() const { return m_bar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Message {
        QString text;
        std::chrono::milliseconds duration;
    };
    void showNext();
    void place();

    QWidget& m_host;
    QLabel* m_bar;
    std::unique_ptr<Timer> m_timer;
    std::deque<Message> m_queue;
};

}  // namespace qv
