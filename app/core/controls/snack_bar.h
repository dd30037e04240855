// The snack bar of a window: a short message in a bar along the bottom edge, shown for a while and
// then taken away. Messages that come while one shows wait their turn. A long message (a server's
// answer) is cut with an ellipsis, and the bar never reaches up over the app bar of the page.
#pragma once

#include "core/base/clock.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <deque>
#include <memory>

class QLabel;
class QWidget;

namespace qv {

inline constexpr std::chrono::milliseconds kSnackBarDuration{4000};
// The most characters a snack bar shows; a longer text shows that many, then "…".
inline constexpr qsizetype kSnackBarTextLimit = 300;

// What the bar shows of `text`: all of it up to the limit, else its start and "…" (never half of a
// character that takes two UTF-16 units).
QString snackBarText(const QString& text);

class SnackBarMessenger final : public QObject {
    Q_OBJECT
public:
    // Shows the messages over `host`, which outlives the messenger.
    SnackBarMessenger(QWidget& host, TimerFactory& timers);
    ~SnackBarMessenger() override;

    void showSnackBar(const QString& text, std::chrono::milliseconds duration = kSnackBarDuration);

    // The message shown now, as the bar shows it; empty when none shows.
    QString currentText() const;
    // Places a shown bar again, clear of the app bar of the page that shows now.
    void relocate();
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
