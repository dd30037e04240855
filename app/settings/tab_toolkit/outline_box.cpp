/*
 * Paints the box by hand: a rounded 1-pixel border in the palette's mid colour, with a base-colour
 * fill only once setFilled(true) is called.
 */
#include "settings/tab_toolkit/outline_box.h"

#include <QPainter>

namespace qv {

OutlineBox::OutlineBox(QWidget* parent, int radius, int margin) : QFrame(parent), m_radius(radius), m_margin(margin)
{
    setFrameShape(QFrame::NoFrame);
}

void OutlineBox::setFilled(bool filled)
{
    m_filled = filled;
    update();
}

void OutlineBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(m_filled ? palette().brush(QPalette::Base) : QBrush(Qt::NoBrush));
    // The half-pixel inset keeps the pen's stroke inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

}  // namespace qv
