#include "settings/tab_toolkit/outlined_field.h"

#include "core/controls/field_caption.h"
#include "settings/tab_toolkit/outline_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

OutlinedField::OutlinedField(const QString& label, const QString& hint, QWidget* parent)
    : QWidget(parent), m_box(new OutlineBox(this)), m_row(new QHBoxLayout), m_edit(new QLineEdit(m_box)),
      m_message(new QLabel(this))
{
    QLabel* caption = fieldCaption(label, m_box);
    caption->setObjectName(QStringLiteral("fieldLabel"));

    m_box->setFilled(true);
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(hint);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(4);
    m_row->addWidget(m_edit, 1);

    auto* inner = new QVBoxLayout(m_box);
    inner->setContentsMargins(10, 4, 6, 4);
    inner->setSpacing(0);
    inner->addWidget(caption);
    inner->addLayout(m_row);

    m_message->setObjectName(QStringLiteral("fieldMessage"));
    m_message->setFont(caption->font());
    colourMessage();
    m_message->setContentsMargins(10, 2, 0, 0);
    m_message->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_box);
    column->addWidget(m_message);
}

QToolButton* OutlinedField::addButton(bool leading, const QString& name, const QString& tooltip, const QIcon& icon)
{
    auto* button = new QToolButton(m_box);
    button->setObjectName(name);
    button->setToolTip(tooltip);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    if (leading)
        m_row->insertWidget(0, button);
    else
        m_row->addWidget(button);
    return button;
}

void OutlinedField::setMessage(const QString& message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

QString OutlinedField::message() const
{
    return m_message->text();
}

}  // namespace qv

namespace qv {

void OutlinedField::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        colourMessage();
}

void OutlinedField::colourMessage()
{
    // A dark red on light windows, a light one on dark windows, so the message stays readable.
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, dark ? QColor(0xF2, 0xB8, 0xB5) : QColor(0xB3, 0x26, 0x1E));
    m_message->setPalette(colours);
}

}  // namespace qv
