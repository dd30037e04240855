/*
 * Paints check box and radio button indicators from palette colours on top of Fusion.
 * drawPrimitive takes over only these two primitives, saving and restoring the painter around
 * antialiased drawing. indicatorColours chooses outline, fill and mark for the off, on and
 * disabled states. The two draw helpers build each shape from a rounded square or a circle.
 */
#include "core/style/indicator_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace qv {

namespace {

// The outline's share of the text colour against the base: 4.1:1 or more on the window and the base
// of both palettes.
constexpr qreal kOutlineShare = 0.6;

// Mixes each channel linearly as floats and drops alpha: blend(black, white, 0.6) gives 0.4 in
// each channel.
QColor blend(const QColor& a, const QColor& b, qreal share)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() * share + b.redF() * (1 - share)),
                            static_cast<float>(a.greenF() * share + b.greenF() * (1 - share)),
                            static_cast<float>(a.blueF() * share + b.blueF() * (1 - share)));
}

// The indicator's square, centred in the option's rectangle.
QRectF indicatorSquare(const QRect& rect)
{
    // The side is one pixel less than the shorter edge: a 16 by 13 rectangle gives side 12, offset
    // by 2 and 0.5.
    const qreal side = std::min(rect.width(), rect.height()) - 1;
    return {rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0, side, side};
}

void drawCheckBox(const QStyleOption& option, QPainter& painter)
{
    // A partly checked box counts as on, so it gets the filled look and a dash.
    const bool on = option.state & (QStyle::State_On | QStyle::State_NoChange);
    const IndicatorColours colours = indicatorColours(option.palette, on, option.state & QStyle::State_Enabled);
    const QRectF square = indicatorSquare(option.rect);
    // The stroke grows with the box but never drops below 1.5: a side of 12 gives 1.5 and a side
    // of 20 gives 2.5.
    const qreal stroke = std::max<qreal>(1.5, square.width() / 8);
    painter.setPen(Qt::NoPen);
    // An off box is an outline-coloured square with a fill-coloured square inset by the stroke,
    // which leaves a ring of outline.
    painter.setBrush(on ? colours.fill : colours.outline);
    painter.drawRoundedRect(square, 2, 2);
    if (!on) {
        painter.setBrush(colours.fill);
        painter.drawRoundedRect(square.adjusted(stroke, stroke, -stroke, -stroke), 1, 1);
        return;
    }
    // The mark is 1.2 times the ring's stroke, with round ends and joins.
    QPen pen(colours.mark, stroke * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal x = square.x();
    const qreal y = square.y();
    const qreal w = square.width();
    if (option.state & QStyle::State_NoChange) {
        // The y offsets also use w, since the box is square.
        painter.drawLine(QPointF(x + w * 0.25, y + w * 0.5), QPointF(x + w * 0.75, y + w * 0.5));
        return;
    }
    QPainterPath check;
    // The tick runs from the left middle down to the lower centre, then up to the upper right, in
    // fractions of the side.
    check.moveTo(x + w * 0.22, y + w * 0.52);
    check.lineTo(x + w * 0.42, y + w * 0.72);
    check.lineTo(x + w * 0.78, y + w * 0.3);
    painter.drawPath(check);
}

void drawRadioButton(const QStyleOption& option, QPainter& painter)
{
    const bool on = option.state & QStyle::State_On;
    const bool enabled = option.state & QStyle::State_Enabled;
    // When on, the ring takes the chosen fill, but the inside keeps the off fill, so a gap
    // separates the ring from the dot.
    const IndicatorColours colours = indicatorColours(option.palette, false, enabled);
    const IndicatorColours chosen = indicatorColours(option.palette, true, enabled);
    const QRectF square = indicatorSquare(option.rect);
    const qreal stroke = std::max<qreal>(1.5, square.width() / 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? chosen.fill : colours.outline);
    painter.drawEllipse(square);
    painter.setBrush(colours.fill);
    painter.drawEllipse(square.adjusted(stroke, stroke, -stroke, -stroke));
    if (on) {
        // The dot is inset by a quarter of the side on each edge, so its diameter is half the
        // square's.
        const qreal dot = square.width() * 0.25;
        painter.setBrush(chosen.fill);
        painter.drawEllipse(square.adjusted(dot, dot, -dot, -dot));
    }
}

}  // namespace

IndicatorColours indicatorColours(const QPalette& palette, bool on, bool enabled)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    // A disabled indicator never takes the highlight: off, it is a disabled-text ring on base; on,
    // it is filled with the disabled text colour.
    if (!enabled) {
        const QColor disabled = palette.color(QPalette::Disabled, QPalette::Text);
        return {disabled, on ? disabled : base, base};
    }
    if (on) {
        const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
        return {highlight, highlight, palette.color(QPalette::Active, QPalette::HighlightedText)};
    }
    // An off indicator's mark is the base colour; neither draw helper uses the mark when off.
    return {blend(palette.color(QPalette::Active, QPalette::Text), base, kOutlineShare), base, base};
}

// The proxy wraps a Fusion style of its own, so every other element is drawn as Fusion draws it.
IndicatorStyle::IndicatorStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void IndicatorStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    // A null option or painter, and any other element, goes to Fusion unchanged.
    if (option && painter && (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (element == PE_IndicatorCheckBox)
            drawCheckBox(*option, *painter);
        else
            drawRadioButton(*option, *painter);
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace qv
