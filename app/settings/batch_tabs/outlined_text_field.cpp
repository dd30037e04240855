/*
 * Builds a multi-line outlined field: an OutlineBox holding a caption over a GrowingTextEdit,
 * which keeps its height equal to its wrapped text. The editor's textChanged becomes edited(text),
 * except while setText runs. So only user changes reach the handler that addMultiLineField
 * connects, and each such change is guarded. Also splits a field's text into its lines for list
 * storage.
 */
#include "settings/batch_tabs/outlined_text_field.h"

#include "core/base/uncaught.h"
#include "core/controls/field_caption.h"
#include "settings/tab_toolkit/outline_box.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qv {

namespace {

// A plain-text editor as high as its wrapped text, so it never scrolls itself.
class GrowingTextEdit final : public QTextEdit {
public:
    explicit GrowingTextEdit(QWidget* parent) : QTextEdit(parent)
    {
        setAcceptRichText(false);
        setFrameShape(QFrame::NoFrame);
        // Both scroll bars stay off because the height always fits the text.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A fixed vertical policy makes the layout give exactly sizeHint's height, which grows
        // with the text.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        document()->setDocumentMargin(2);
        // documentSizeChanged fires when lines are added or rewrap, and updateGeometry makes the
        // layout ask sizeHint again.
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { updateGeometry(); });
    }

    QSize sizeHint() const override
    {
        // The floor of one line spacing plus 4 keeps an empty editor one line high; for example, a
        // spacing of 16 gives at least 20 pixels.
        const int textHeight = qMax(qRound(document()->size().height()), fontMetrics().lineSpacing() + 4);
        // frameWidth is counted for top and bottom; with NoFrame it is 0.
        return {QTextEdit::sizeHint().width(), textHeight + 2 * frameWidth()};
    }
    // The minimum matches the hint, so the layout never squeezes the editor below its text.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QTextEdit::resizeEvent(event);
        updateGeometry();  // a new width wraps the text anew
    }
};

}  // namespace

OutlinedTextField::OutlinedTextField(const QString& label, const QString& hint, QWidget* parent)
    : QWidget(parent)
{
    auto* box = new OutlineBox(this);
    box->setFilled(true);
    QLabel* caption = fieldCaption(label, box);
    caption->setObjectName(QStringLiteral("fieldLabel"));

    m_edit = new GrowingTextEdit(box);
    m_edit->setPlaceholderText(hint);
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(10, 4, 6, 4);
    inner->setSpacing(0);
    inner->addWidget(caption);
    inner->addWidget(m_edit);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(box);

    connect(m_edit, &QTextEdit::textChanged, this, [this] {
        // m_settingText is true only inside setText, so text replaced by the code is not reported
        // as an edit.
        if (!m_settingText)
            guarded(QStringLiteral("OutlinedTextField"), [this] { Q_EMIT edited(m_edit->toPlainText()); });
    });
}

QString OutlinedTextField::text() const
{
    return m_edit->toPlainText();
}

void OutlinedTextField::setText(const QString& text)
{
    // setPlainText emits textChanged before it returns, which is why the flag brackets only that
    // call.
    m_settingText = true;
    m_edit->setPlainText(text);
    m_settingText = false;
}

OutlinedTextField* addMultiLineField(QVBoxLayout& column, const QString& name, const QString& label,
                                     const QString& hint, const QString& text,
                                     std::function<void(const QString& text)> onEdited)
{
    auto* field = new OutlinedTextField(label, hint);
    field->setObjectName(name);
    field->setText(text);
    // With the field as the context object, the connection ends when the field is destroyed.
    QObject::connect(field, &OutlinedTextField::edited, field, std::move(onEdited));
    column.addWidget(field);
    return field;
}

QStringList fieldLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    // Static, so the expression is built once and shared by all calls.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // A text of just "\n" splits to two empty items and keeps one, so it stores a single empty
    // item.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace qv
