#include "settings/batch_tabs/outlined_text_field.h"

#include "core/base/uncaught.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolButton>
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
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
                [this] { updateGeometry(); });
    }

    QSize sizeHint() const override
    {
        const int lineHeight = fontMetrics().lineSpacing();
        const int textHeight = qMax(qRound(document()->size().height()), lineHeight);
        return {QTextEdit::sizeHint().width(), textHeight + 2 * frameWidth() + 4};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QTextEdit::resizeEvent(event);
        updateGeometry();  // a new width wraps the text anew
    }
};

}  // namespace

OutlinedTextField::OutlinedTextField(const QString& label, const QString& hint, Lines lines, QWidget* parent)
    : QFrame(parent)
{
    auto* caption = new QLabel(label, this);
    caption->setObjectName(QStringLiteral("fieldLabel"));
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    caption->setFont(small);
    caption->setForegroundRole(QPalette::PlaceholderText);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("outline"));
    box->setStyleSheet(QStringLiteral("QFrame#outline { border: 1px solid palette(mid); border-radius: 4px; }"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 4, 4, 4);
    if (lines == Lines::multi) {
        m_multi = new GrowingTextEdit(box);
        m_multi->setPlaceholderText(hint);
        row->addWidget(m_multi, 1);
        connect(m_multi, &QTextEdit::textChanged, this, [this] {
            if (!m_settingText)
                guarded(QStringLiteral("OutlinedTextField"), [this] { Q_EMIT edited(m_multi->toPlainText()); });
        });
    } else {
        m_line = new QLineEdit(box);
        m_line->setFrame(false);
        m_line->setPlaceholderText(hint);
        m_line->setMinimumHeight(28);
        row->addWidget(m_line, 1);
        connect(m_line, &QLineEdit::textEdited, this, [this](const QString& text) {
            guarded(QStringLiteral("OutlinedTextField"), [&] { Q_EMIT edited(text); });
        });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(caption);
    layout->addWidget(box);
}

QString OutlinedTextField::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

void OutlinedTextField::setText(const QString& text)
{
    if (m_line) {
        m_line->setText(text);  // a text set by the program is no textEdited
        return;
    }
    m_settingText = true;
    m_multi->setPlainText(text);
    m_settingText = false;
}

QWidget* OutlinedTextField::editor() const
{
    return m_line ? static_cast<QWidget*>(m_line) : m_multi;
}

QToolButton* OutlinedTextField::addEndButton(const QIcon& icon, const QString& toolTip)
{
    auto* button = new QToolButton(this);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    m_line->parentWidget()->layout()->addWidget(button);
    return button;
}

QStringList fieldLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace qv
