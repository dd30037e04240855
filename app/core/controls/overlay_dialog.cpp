/*
 * Implements OverlayDialog, a panel drawn inside its host widget. The constructor gives a modal
 * dialog a Barrier that dims the host and turns any press into finish(true), and it watches the
 * host (and, when modal, every object in the application) through eventFilter. That filter places
 * the panel again when the host resizes or asks for layout, and for a modal dialog pulls focus
 * back to the panel and swallows key events aimed at other widgets under the host. finish runs
 * once: it hides both layers, emits finished and schedules the panel's deletion, whose destructor
 * deletes the barrier.
 */
#include "core/controls/overlay_dialog.h"

#include "core/base/uncaught.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qv {

namespace {

// Corner radius of the panel's rounded outline in paintEvent.
constexpr int kRadius = 12;
constexpr int kMargin = 24;  // the least room between the panel and the host's edges

}  // namespace

// The dimming layer under a modal panel: takes every tap on the pages and dismisses the dialog.
class OverlayDialog::Barrier final : public QWidget {
public:
    // A child of the host, not of the panel, so it can cover the whole host while the panel stays
    // centred.
    Barrier(QWidget& host, OverlayDialog& dialog) : QWidget(&host), m_dialog(dialog)
    {
        setObjectName(QStringLiteral("dialogBarrier"));
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    // Accepting the press keeps it from going on to widgets beneath.
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        guarded(QStringLiteral("OverlayDialog.barrier"), [this] { m_dialog.finish(true); });
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Black at alpha 138 of 255, about 54 percent.
        painter.fillRect(rect(), QColor(0, 0, 0, 138));
    }

private:
    OverlayDialog& m_dialog;
};

OverlayDialog::OverlayDialog(QWidget& host, Mode mode) : QFrame(&host), m_host(host), m_mode(mode)
{
    setObjectName(QStringLiteral("overlayDialog"));
    // The panel paints its own rounded background in paintEvent, so the style's background and
    // autofill are turned off and the corners outside the rounded rectangle stay unpainted.
    setAttribute(Qt::WA_StyledBackground, false);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    // Only a modal dialog gets a barrier and the application-wide filter that keeps the keyboard
    // in the panel.
    if (mode == Mode::modal) {
        m_barrier = new Barrier(host, *this);
        m_barrier->setGeometry(host.rect());
        m_barrier->show();
        m_barrier->raise();
        qApp->installEventFilter(this);
    }
    host.installEventFilter(this);
    // Raised after the barrier, so the panel lies on top of it.
    raise();
}

OverlayDialog::~OverlayDialog()
{
    // The barrier belongs to the host and would otherwise live on; through QPointer this does
    // nothing if the host already deleted it.
    delete m_barrier.data();
}

QWidget* OverlayDialog::barrier() const
{
    return m_barrier.data();
}

void OverlayDialog::setSizeShare(double width, double height)
{
    m_widthShare = width;
    m_heightShare = height;
    place();
}

void OverlayDialog::finish(bool dismissed)
{
    // A second call, such as a barrier tap after a button, does nothing, so finished is emitted
    // once.
    if (m_finished)
        return;
    m_finished = true;
    qApp->removeEventFilter(this);
    hide();
    if (m_barrier)
        m_barrier->hide();
    Q_EMIT finished(dismissed);
    // deleteLater rather than delete, as finish can run from inside the panel's own event
    // handlers.
    deleteLater();
}

void OverlayDialog::place()
{
    // Example: a host of 800x600 leaves room of 752x552; a width share of 0.5 gives 400, a share
    // of 1.0 gives 800, cut to 752. A host under 48 in a direction still leaves room of 1.
    const QSize room = m_host.size() - QSize(2 * kMargin, 2 * kMargin);
    // The larger of the hint and the minimum hint; a share of 0 keeps this size in its direction.
    QSize size = sizeHint().expandedTo(minimumSizeHint());
    if (m_widthShare > 0)
        size.setWidth(static_cast<int>(m_host.width() * m_widthShare));
    if (m_heightShare > 0)
        size.setHeight(static_cast<int>(m_host.height() * m_heightShare));
    size = size.boundedTo(room.expandedTo(QSize(1, 1)));
    if (m_barrier)
        m_barrier->setGeometry(m_host.rect());
    // Centred: an 800x600 host and a 400x300 panel give a top-left corner of (200, 150).
    setGeometry(QRect(QPoint((m_host.width() - size.width()) / 2, (m_host.height() - size.height()) / 2), size));
}

// Walks the parent chain, so a widget nested at any depth in the panel counts as inside.
bool OverlayDialog::insidePanel(const QObject* object) const
{
    for (; object; object = object->parent()) {
        if (object == this)
            return true;
    }
    return false;
}

bool OverlayDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Never consumed, so the host still handles its own resize.
    if (watched == &m_host && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    const QEvent::Type type = event->type();
    const bool keyboard = type == QEvent::FocusIn || type == QEvent::KeyPress || type == QEvent::ShortcutOverride;
    // Only for a modal dialog not yet finished, and never for the panel's own events.
    if (keyboard && m_mode == Mode::modal && !m_finished && watched != this && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // The keyboard stays in the panel while the dialog is up, as the barrier keeps the mouse.
        const bool underHost = widget != m_barrier && m_host.isAncestorOf(widget) && !insidePanel(widget);
        // Focus entering a page widget is not blocked but answered by a queued setFocus on the
        // panel, which runs after that focus change completes.
        if (underHost && event->type() == QEvent::FocusIn) {
            QMetaObject::invokeMethod(
                this, [this] { setFocus(Qt::TabFocusReason); }, Qt::QueuedConnection);
        } else if (underHost && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
            // Returning true drops the event; ShortcutOverride is dropped too, so the pages'
            // shortcuts do not fire.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void OverlayDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape dismisses only a modal dialog; in a modeless one it goes on to QFrame.
    if (event->key() == Qt::Key_Escape && m_mode == Mode::modal) {
        finish(true);
        return;
    }
    QFrame::keyPressEvent(event);
}

void OverlayDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Inset by half a pixel so the one-pixel outline falls on whole pixels inside the widget.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    // Raised above the page: white on a light page, a lighter grey on a dark one.
    const QColor window = palette().color(QPalette::Window);
    // A window lightness above 128 of 255 counts as a light page.
    painter.fillPath(path, window.lightness() > 128 ? palette().color(QPalette::Base) : window.lighter(130));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawPath(path);
}

void OverlayDialog::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Placed again on show, since the size hint may have changed since construction; raised and
    // focused so it stays on top and Escape reaches keyPressEvent.
    place();
    raise();
    setFocus(Qt::OtherFocusReason);
}

}  // namespace qv
