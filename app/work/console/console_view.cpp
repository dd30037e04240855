#include "work/console/console_view.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace qv {

ConsoleView::ConsoleView(ConsoleHandle console, TimerFactory& timers, std::function<void()> onSettled,
                         QWidget* parent)
    : QWidget(parent), m_console(std::move(console)), m_onSettled(std::move(onSettled)),
      m_timer(timers.createTimer()), m_text(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("consoleView"));
    m_text->setObjectName(QStringLiteral("consoleText"));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Scrolls vertically only: long lines wrap at the width of the page.
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);

    // A text written while no page showed is on screen at once.
    show(m_console->contents());
    m_timer->setCallback([this] { tick(); });
    m_timer->start(kPollPeriod, true);
}

ConsoleView::~ConsoleView()
{
    m_timer->stop();
}

QString ConsoleView::shownText() const
{
    return m_text->toPlainText();
}

void ConsoleView::tick()
{
    std::string text = m_console->contents();
    // Only the length tells a change: a buffer cleared and refilled to the same length within one
    // period counts as unchanged.
    if (text.size() == m_lastText.size()) {
        ++m_unchangedTicks;
        if (m_unchangedTicks > kSettleTicks && m_onSettled)
            m_onSettled();
        return;
    }
    m_unchangedTicks = 0;
    show(text);
}

void ConsoleView::show(const std::string& text)
{
    QScrollBar* bar = m_text->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    // A growing console only gets its new tail, so a long listing is not laid out again each second.
    if (!m_lastText.empty() && text.size() > m_lastText.size() &&
        text.compare(0, m_lastText.size(), m_lastText) == 0) {
        QTextCursor cursor(m_text->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QString::fromUtf8(text.data() + m_lastText.size(),
                                            static_cast<qsizetype>(text.size() - m_lastText.size())));
    } else {
        m_text->setPlainText(QString::fromStdString(text));
    }
    m_lastText = text;
    if (atEnd)
        bar->setValue(bar->maximum());
}

}  // namespace qv
