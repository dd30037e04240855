/*
 * Shows log errors as a red panel laid over the host widget. It listens to the logger, and for
 * each error or exception entry it sets its label to alertText, sizes itself to the host's width
 * minus margins, moves under the app bar, then shows and raises itself. "copy" puts the label's
 * text on the clipboard, and "×" clears and hides the panel. An event filter on the host re-places
 * a visible alert on each host resize, and RouterApp calls relocate after each page change.
 */
#include "core/router/error_alert.h"

#include "core/controls/app_bar_area.h"
#include "core/logger/app_logger.h"
#include "platform/clipboard/clipboard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Gap on the left, right and below the app bar: a host 800 wide gives an alert 776 wide at x = 12.
constexpr int kMargin = 12;

}  // namespace

// Message "Save failed" with error "disk full" gives "Save failed: disk full"; an empty error
// gives the message alone, and when both are empty the result is empty.
QString alertText(const LogEntry& entry)
{
    if (entry.error.isEmpty())
        return entry.message;
    if (entry.message.isEmpty())
        return entry.error;
    return entry.message + QStringLiteral(": ") + entry.error;
}

ErrorAlert::ErrorAlert(QWidget& host, AppLogger& logger, Clipboard& clipboard)
    : QFrame(&host), m_host(host), m_clipboard(clipboard), m_message(new QLabel(this))
{
    setObjectName(QStringLiteral("errorAlert"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xF4, 0x43, 0x36));
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::ButtonText, Qt::white);
    setPalette(colours);

    auto* title = new QLabel(QStringLiteral("Error occurred"), this);
    title->setObjectName(QStringLiteral("errorAlertTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_message->setObjectName(QStringLiteral("errorAlertMessage"));
    // Plain text, so that markup-like characters in log text show literally.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* copy = new QPushButton(QStringLiteral("copy"), this);
    copy->setObjectName(QStringLiteral("errorAlertCopy"));
    copy->setFlat(true);
    auto* close = new QPushButton(QStringLiteral("×"), this);
    close->setObjectName(QStringLiteral("errorAlertClose"));
    close->setFlat(true);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(m_message);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 8, 10);
    row->addLayout(text, 1);
    row->addWidget(copy, 0, Qt::AlignTop);
    row->addWidget(close, 0, Qt::AlignTop);

    // Copies whatever the label holds now, which is the text of the latest entry shown.
    connect(copy, &QPushButton::clicked, this, [this] { m_clipboard.setText(m_message->text()); });
    connect(close, &QPushButton::clicked, this, [this] {
        m_message->clear();
        hide();
    });
    // Entries of worker threads arrive queued on this thread.
    connect(&logger, &AppLogger::entryAdded, this, &ErrorAlert::onEntry);
    // The host's resize events reach eventFilter, so the width follows the page area.
    m_host.installEventFilter(this);
    // Starts hidden until the first error or exception entry arrives.
    hide();
}

QString ErrorAlert::message() const
{
    // isHidden reports only an explicit hide, so a shown alert returns its text even while the
    // host itself is not on screen.
    return isHidden() ? QString() : m_message->text();
}

void ErrorAlert::onEntry(const LogEntry& entry)
{
    // Other kinds of entry leave the alert as it is, shown or not.
    if (entry.kind != LogKind::error && entry.kind != LogKind::exception)
        return;
    // A newer entry replaces the text of an alert already shown, so only the latest error is
    // visible.
    m_message->setText(alertText(entry));
    // Placed before show so that it appears at its final geometry; raise keeps it above the page
    // widgets of the same parent.
    place();
    show();
    raise();
}

void ErrorAlert::relocate()
{
    if (isVisible())
        place();
}

bool ErrorAlert::eventFilter(QObject* watched, QEvent* event)
{
    // Only the host's resizes count; the base result is returned, so the event still reaches the
    // host.
    if (watched == &m_host && event->type() == QEvent::Resize)
        relocate();
    return QFrame::eventFilter(watched, event);
}

void ErrorAlert::place()
{
    // std::max stops the width going below 0 for a host narrower than 24; adjustSize then fits the
    // height to the wrapped text at that fixed width.
    const int width = std::max(0, m_host.width() - 2 * kMargin);
    setFixedWidth(width);
    adjustSize();
    // Under the page's app bar, so that its back button and menu stay within reach.
    move(kMargin, appBarBottom(m_host) + kMargin);
}

}  // namespace qv
