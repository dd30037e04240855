#include "work/console/console_view.h"

#include "core/base/uncaught.h"
#include "work/console/console_text_view.h"
#include "work/console/freed_memory.h"

#include <QTimer>
#include <QVBoxLayout>

namespace qv {

ConsoleView::ConsoleView(ConsoleHandle console, TimerFactory& timers, std::function<void()> onSettled, QWidget* parent)
    : QWidget(parent), m_console(std::move(console)), m_onSettled(std::move(onSettled)), m_timer(timers.createTimer()),
      m_follow(timers.createTimer()), m_text(new ConsoleTextView(m_lines, this))
{
    setObjectName(QStringLiteral("consoleView"));
    m_text->setObjectName(QStringLiteral("consoleText"));
    m_text->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);

    // A text written while no page showed is on screen at once.
    takeNewText();
    m_polledLength = m_shown.length;
    m_timer->setCallback([this] { tick(); });
    m_timer->start(kPollPeriod, true);
    m_follow->setCallback([this] { refresh(); });
}

ConsoleView::~ConsoleView()
{
    m_timer->stop();
    m_follow->stop();
}

void ConsoleView::startFollowing()
{
    if (!m_follow->isActive())
        m_follow->start(kFollowPeriod, true);
}

void ConsoleView::stopFollowing()
{
    m_follow->stop();
}

QString ConsoleView::shownText() const
{
    return QString::fromStdString(m_lines.text());
}

void ConsoleView::tick()
{
    // Only the length tells a change: a buffer cleared and refilled to the same length within one
    // period counts as unchanged.
    const std::size_t length = m_console->buffer()->end().length;
    if (length == m_polledLength) {
        ++m_unchangedTicks;
        if (m_unchangedTicks > kSettleTicks && m_onSettled)
            m_onSettled();
        return;
    }
    m_unchangedTicks = 0;
    m_polledLength = length;
    takeNewText();
}

void ConsoleView::refresh()
{
    if (m_console->buffer()->end().length != m_shown.length)
        takeNewText();
}

void ConsoleView::takeNewText()
{
    const qz::TextBuffer::Update update = m_console->buffer()->readSince(m_shown);
    const bool dropsText = update.restarted && m_lines.indexedLength() > 0;
    m_shown = update.end;
    m_lines.take(update);
    // The cleared text's blocks were freed just now, unless another view still shows them.
    if (dropsText)
        returnFreedMemory();
    indexSlice(true, update.restarted);
}

void ConsoleView::indexSlice(bool taken, bool restarted)
{
    const bool more = m_lines.index(kSliceBytes);
    // The screen changes with the first slice of new text and with the last one. Painting after
    // every slice between (a screenful laid out each time) would be most of the UI thread's work
    // while a long run's text comes in.
    if (taken || !more)
        m_text->linesChanged(restarted);
    if (!more || m_sliceQueued)
        return;
    // The rest in later turns of the event loop, so input and painting come in between.
    m_sliceQueued = true;
    QTimer::singleShot(0, this, [this] {
        guarded(QStringLiteral("consoleView"), [&] {
            m_sliceQueued = false;
            indexSlice(false, false);
        });
    });
}

}  // namespace qv
