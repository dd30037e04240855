/*
 * Paints two kinds of rounded chips. ChoiceChip is a checkable button that fills with the
 * highlight colours when checked and draws its text centred. InputChip is a frame holding a label
 * and a delete button whose click it forwards as deleteRequested. Both use the shared height and
 * radius constants and the half-pixel outline.
 */
#include "settings/tab_toolkit/input_chip.h"

#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace qv {

namespace {

// Sets the choice chip's height hint and the input chip's fixed height.
constexpr int kHeight = 30;
constexpr int kPadding = 14;
constexpr qreal kRadius = 8;

QRectF outline(const QWidget& chip)
{
    // The half-pixel inset puts a one-pixel pen on whole pixels and keeps the stroke inside the
    // widget.
    return QRectF(chip.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
}

}  // namespace

ChoiceChip::ChoiceChip(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    // The object name is the option text, so a chip can be found by its option.
    setObjectName(text);
    setText(text);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
}

QSize ChoiceChip::sizeHint() const
{
    // The width is the text width plus padding on both sides: text 40 pixels wide gives a hint of
    // 68 by 30.
    return {fontMetrics().horizontalAdvance(text()) + 2 * kPadding, kHeight};
}

void ChoiceChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colors = palette();
    // Checked chips draw no border; unchecked ones are outlined in the Mid colour.
    painter.setPen(isChecked() ? QPen(Qt::NoPen) : QPen(colors.color(QPalette::Mid)));
    painter.setBrush(isChecked() ? colors.color(QPalette::Highlight) : colors.color(QPalette::Base));
    painter.drawRoundedRect(outline(*this), kRadius, kRadius);
    // The text colour matches the fill: highlighted text on the highlight colour, window text on
    // the base colour.
    painter.setPen(colors.color(isChecked() ? QPalette::HighlightedText : QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

InputChip::InputChip(const QString& text, QWidget* parent)
    : QFrame(parent), m_text(text), m_delete(new QToolButton(this))
{
    setObjectName(QStringLiteral("inputChip"));
    setFixedHeight(kHeight);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("chipText"));
    m_delete->setObjectName(QStringLiteral("deleteChip"));
    m_delete->setIcon(glyphIcon(materialIcon::cancel, QStyle::SP_DialogCloseButton));
    m_delete->setIconSize(QSize(16, 16));
    m_delete->setAutoRaise(true);
    m_delete->setCursor(Qt::PointingHandCursor);
    m_delete->setToolTip(QStringLiteral("delete"));
    auto* row = new QHBoxLayout(this);
    // The margins leave 12 pixels before the text and 4 after the delete button.
    row->setContentsMargins(12, 0, 4, 0);
    row->setSpacing(2);
    row->addWidget(label);
    row->addWidget(m_delete);
    // The chip only signals; removing it is left to whatever receives deleteRequested.
    connect(m_delete, &QToolButton::clicked, this, &InputChip::deleteRequested);
}

void InputChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawRoundedRect(outline(*this), kRadius, kRadius);
}

}  // namespace qv
