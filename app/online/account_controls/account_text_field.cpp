/*
 * Builds a labelled line edit with a help label and a red message label under it, all set up once
 * from Options. validate runs the rule and shows either the rule's message or the help text.
 * errorText reports the outcome of the last validate. validateFields checks a group of fields
 * without stopping at the first failure. Password fields get a trailing action that switches the
 * echo mode between hidden and shown.
 */
#include "online/account_controls/account_text_field.h"

#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qv {

AccountTextField::AccountTextField(const QString& name, Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_edit(new QLineEdit), m_help(new QLabel),
      m_error(fieldMessageLabel(name + QStringLiteral("Message")))
{
    m_edit->setObjectName(name);
    m_edit->setPlaceholderText(m_options.hint);
    m_edit->setReadOnly(m_options.readOnly);
    // With zero or a negative value, QLineEdit keeps its default limit.
    if (m_options.maxLength > 0)
        m_edit->setMaxLength(m_options.maxLength);
    if (m_options.digits)
        m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    m_edit->setMinimumHeight(32);
    if (m_options.password) {
        m_eye = m_edit->addAction(QIcon(), QLineEdit::TrailingPosition);
        m_eye->setObjectName(name + QStringLiteral("Visibility"));
        connect(m_eye, &QAction::triggered, this, [this] { setTextVisible(!textVisible()); });
        // The action starts without an icon, so this call sets its icon and tooltip as well as
        // hiding the text.
        setTextVisible(false);
    }

    auto* label = new QLabel(m_options.label);
    // The buddy lets the label's mnemonic move focus to the edit.
    label->setBuddy(m_edit);
    m_help->setWordWrap(true);
    QFont small = m_help->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_help->setFont(small);
    m_help->setText(m_options.help);
    // Help text is shown only when there is some.
    m_help->setVisible(!m_options.help.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(m_help);
    // Help and message share the space under the edit; after validate, only one of them shows.
    layout->addWidget(m_error);
}

QLabel* fieldMessageLabel(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    QPalette palette = label->palette();
    // A fixed colour rather than a role, so the message stays red in light and dark palettes.
    palette.setColor(QPalette::WindowText, QColor(0xE5, 0x39, 0x35));
    label->setPalette(palette);
    // Hidden until a failed validate shows it.
    label->hide();
    return label;
}

QString AccountTextField::text() const
{
    return m_edit->text();
}

void AccountTextField::setText(const QString& text)
{
    m_edit->setText(text);
}

bool AccountTextField::validate()
{
    // A missing rule yields nullopt, so the field passes.
    const std::optional<QString> message = m_options.rule ? m_options.rule(text()) : std::nullopt;
    m_failed = message.has_value();
    // On a pass the label text is cleared.
    m_error->setText(message.value_or(QString()));
    m_error->setVisible(m_failed);
    // The help text comes back once the field passes.
    m_help->setVisible(!m_failed && !m_options.help.isEmpty());
    return !m_failed;
}

QString AccountTextField::errorText() const
{
    // Before any validate, m_failed is false, so the result is "".
    return m_failed ? m_error->text() : QString();
}

bool AccountTextField::textVisible() const
{
    // Normal echo counts as visible, so fields that are not passwords also report true.
    return m_edit->echoMode() == QLineEdit::Normal;
}

void AccountTextField::setTextVisible(bool visible)
{
    // m_eye exists only for password fields, and only those fields reach this method.
    m_edit->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
    // The crossed-out eye while hidden, the open eye while shown.
    m_eye->setIcon(
        glyphIcon(visible ? materialIcon::visibility : materialIcon::visibilityOff, QStyle::SP_DialogYesButton));
    m_eye->setToolTip(visible ? QStringLiteral("Hide password") : QStringLiteral("Show password"));
}

bool validateFields(std::initializer_list<AccountTextField*> fields)
{
    bool valid = true;
    for (AccountTextField* field : fields)
        valid = field->validate() && valid;
    return valid;
}

}  // namespace qv
