/*
 * Shows one of four stacked pages for a profile state: a spinning ring, a failure message, the
 * caller's content, or "empty". showState picks the page from the PersonState variant and calls
 * the build function before showing the content. The page indexes are fixed by the order in the
 * constructor, and showState and showing both rely on that order. ProgressRing repaints every 50
 * ms while it is visible and takes its angle from the clock, so the spin follows time rather than
 * the frame count.
 */
#include "online/account_controls/person_view.h"

#include "core/base/clock.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

// One repaint every 50 ms.
constexpr std::chrono::milliseconds kSpinFrame{50};
// One full turn each second.
constexpr qint64 kTurnMs = 1000;

// `widget` in the middle of a page of its own; a text takes the whole width, so it wraps there.
QWidget* centred(QWidget* widget, bool fullWidth = true)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    if (fullWidth)
        layout->addWidget(widget);
    else
        layout->addWidget(widget, 0, Qt::AlignCenter);
    layout->addStretch();
    return page;
}

QLabel* middleText(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    // Error texts carry what the server said: shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Lets the error text be selected and copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

ProgressRing::ProgressRing(const Clock& clock, TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_spin(timers.createTimer())
{
    setObjectName(QStringLiteral("progressRing"));
    // A fixed 48 by 48, taken from sizeHint.
    setFixedSize(sizeHint());
    m_spin->setCallback([this] { update(); });
}

ProgressRing::~ProgressRing()
{
    // Stopped before the widget goes, because the callback calls update() on this.
    m_spin->stop();
}

void ProgressRing::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Started on every show and stopped on hide, so a hidden ring does not keep repainting.
    m_spin->start(kSpinFrame, true);
}

void ProgressRing::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_spin->stop();
}

void ProgressRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 4);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The time in ms modulo 1000 gives the position in the turn. At 250 ms, the start angle is
    // -250*360*16/1000 = -1440 sixteenths, that is 90 degrees clockwise.
    const qint64 turn = m_clock.now().toMSecsSinceEpoch() % kTurnMs;
    // The 6-pixel inset keeps the 4-pixel pen inside the widget, and the 270-degree span leaves a
    // 90-degree gap.
    painter.drawArc(rect().adjusted(6, 6, -6, -6), static_cast<int>(-turn * 360 * 16 / kTurnMs), 270 * 16);
}

PersonStateView::PersonStateView(QWidget* content, BuildContent build, const Clock& clock, TimerFactory& timers,
                                 QWidget* parent)
    : QWidget(parent), m_build(std::move(build)), m_stack(new QStackedWidget), m_ring(new ProgressRing(clock, timers)),
      m_failed(middleText("personFailed")), m_empty(middleText("personEmpty")), m_content(content)
{
    m_empty->setText(QStringLiteral("empty"));
    // Page order: ring 0, failed 1, content 2, empty 3. showing() names the pages by these
    // indexes.
    m_stack->addWidget(centred(m_ring, false));
    m_stack->addWidget(centred(m_failed));
    m_stack->addWidget(m_content);
    m_stack->addWidget(centred(m_empty));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
}

void PersonStateView::showState(const PersonState& state)
{
    if (std::holds_alternative<PersonLoading>(state)) {
        m_stack->setCurrentIndex(0);
    } else if (const auto* failed = std::get_if<PersonFailed>(&state)) {
        m_failed->setText(failed->message);
        m_stack->setCurrentIndex(1);
    } else if (const auto* loaded = std::get_if<PersonLoaded>(&state); loaded && !loaded->data.isEmpty()) {
        // Built before switching, so the content is filled in when it appears.
        m_build(loaded->data);
        m_stack->setCurrentWidget(m_content);
    } else {
        // m_empty sits inside the page made by centred, so its parent is the stacked page.
        m_stack->setCurrentWidget(m_empty->parentWidget());
    }
}

QString PersonStateView::showing() const
{
    static const char* const kNames[] = {"loading", "failed", "loaded", "empty"};
    // The names follow the page order of the constructor.
    return QString::fromLatin1(kNames[m_stack->currentIndex()]);
}

QString PersonStateView::message() const
{
    // The last failure's text stays here after the state changes.
    return m_failed->text();
}

}  // namespace qv
