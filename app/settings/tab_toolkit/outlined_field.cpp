/*
 * Builds a field from an OutlineBox that holds a caption over a row with the editor, plus a
 * message label under the box. The constructor creates either a QLineEdit or a self-growing
 * QTextEdit, and text(), setText() and the edited signal go through whichever one exists. setText
 * raises m_settingText around the write, so the change handlers, which run during the write, skip
 * emitting edited. The message colour is derived from the window palette and redone on each
 * palette change.
 */
#include "settings/tab_toolkit/outlined_field.h"

#include "core/base/uncaught.h"
#include "core/controls/field_caption.h"
#include "settings/tab_toolkit/outline_box.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// A plain-text editor as high as its wrapped text, so it never scrolls itself.
class GrowingTextEdit final : public QTextEdit {
public:
    // Scroll bars are off and the vertical size policy is Fixed, so the layout takes the height
    // only from sizeHint; each change of the laid-out document size calls updateGeometry to have
    // it read again.
    explicit GrowingTextEdit(QWidget* parent) : QTextEdit(parent)
    {
        setAcceptRichText(false);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        document()->setDocumentMargin(2);
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { updateGeometry(); });
    }

    QSize sizeHint() const override
    {
        // At least one line plus 4 pixels, so an empty editor keeps a usable height: with a line
        // spacing of 16, a document laid out at 14 pixels still gets 20.
        const int textHeight = qMax(qRound(document()->size().height()), fontMetrics().lineSpacing() + 4);
        return {QTextEdit::sizeHint().width(), textHeight + 2 * frameWidth()};
    }
    // Equal to sizeHint, so the layout cannot squeeze the editor below its text.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QTextEdit::resizeEvent(event);
        updateGeometry();  // a new width wraps the text anew
    }
};

}  // namespace

OutlinedField::OutlinedField(const QString& label, const QString& hint, QWidget* parent)
    : OutlinedField(label, hint, FieldLines::one, parent)
{
}

OutlinedField::OutlinedField(const QString& label, const QString& hint, FieldLines lines, QWidget* parent)
    : QWidget(parent), m_box(new OutlineBox(this)), m_row(new QHBoxLayout), m_message(new QLabel(this))
{
    QLabel* caption = fieldCaption(label, m_box);
    caption->setObjectName(QStringLiteral("fieldLabel"));

    m_box->setFilled(true);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(4);
    // QLineEdit::textEdited already skips setText, but QTextEdit::textChanged also fires for
    // setPlainText, which is what the m_settingText check covers for the many-lines editor.
    const auto emitEdited = [this] {
        if (!m_settingText)
            guarded(QStringLiteral("OutlinedField"), [this] { Q_EMIT edited(text()); });
    };
    if (lines == FieldLines::one) {
        m_edit = new QLineEdit(m_box);
        m_edit->setFrame(false);
        m_edit->setPlaceholderText(hint);
        m_row->addWidget(m_edit, 1);
        connect(m_edit, &QLineEdit::textEdited, this, emitEdited);
    } else {
        m_editor = new GrowingTextEdit(m_box);
        m_editor->setPlaceholderText(hint);
        m_row->addWidget(m_editor, 1);
        connect(m_editor, &QTextEdit::textChanged, this, emitEdited);
    }

    auto* inner = new QVBoxLayout(m_box);
    inner->setContentsMargins(10, 4, 6, 4);
    inner->setSpacing(0);
    inner->addWidget(caption);
    inner->addLayout(m_row);

    m_message->setObjectName(QStringLiteral("fieldMessage"));
    m_message->setFont(caption->font());
    // Coloured now, because changeEvent only recolours on later palette changes.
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
    // Each leading button goes to index 0, so a later leading button sits before earlier ones.
    if (leading)
        m_row->insertWidget(0, button);
    else
        m_row->addWidget(button);
    return button;
}

QString OutlinedField::text() const
{
    // Exactly one of the two editors exists, chosen in the constructor.
    return m_edit ? m_edit->text() : m_editor->toPlainText();
}

void OutlinedField::setText(const QString& text)
{
    m_settingText = true;
    if (m_edit)
        m_edit->setText(text);
    else
        m_editor->setPlainText(text);
    m_settingText = false;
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

// The start text is set before onEdited is connected, and setText is muted anyway, so the callback
// never sees it; the field has no parent until addWidget reparents it.
OutlinedField* addMultiLineField(QVBoxLayout& column, const QString& name, const QString& label, const QString& hint,
                                 const QString& text, std::function<void(const QString& text)> onEdited)
{
    auto* field = new OutlinedField(label, hint, FieldLines::many);
    field->setObjectName(name);
    field->setText(text);
    QObject::connect(field, &OutlinedField::edited, field, std::move(onEdited));
    column.addWidget(field);
    return field;
}

}  // namespace qv

namespace qv {

// Recolours the message whenever the widget's palette changes.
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
    // A copy of the field's palette with only WindowText replaced, the role the label draws its
    // text with; a window lightness of 40 counts as dark, 200 as light.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, dark ? QColor(0xF2, 0xB8, 0xB5) : QColor(0xB3, 0x26, 0x1E));
    m_message->setPalette(colours);
}

}  // namespace qv
