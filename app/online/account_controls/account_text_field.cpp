#include "online/account_controls/account_text_field.h"

#include "core/controls/glyph_icon.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr char32_t kVisibility = 0xe8f4;
constexpr char32_t kVisibilityOff = 0xe8f5;

}  // namespace

AccountTextField::AccountTextField(const QString& name, Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_edit(new QLineEdit), m_below(new QLabel)
{
    m_edit->setObjectName(name);
    m_edit->setPlaceholderText(m_options.hint);
    m_edit->setReadOnly(m_options.readOnly);
    if (m_options.maxLength > 0)
        m_edit->setMaxLength(m_options.maxLength);
    if (m_options.digits)
        m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_edit));
    m_edit->setMinimumHeight(32);
    if (m_options.password) {
        m_eye = m_edit->addAction(QIcon(), QLineEdit::TrailingPosition);
        m_eye->setObjectName(name + QStringLiteral("Visibility"));
        connect(m_eye, &QAction::triggered, this, [this] { setTextVisible(!textVisible()); });
        setTextVisible(false);
    }

    auto* label = new QLabel(m_options.label);
    label->setBuddy(m_edit);
    m_below->setObjectName(name + QStringLiteral("Message"));
    m_below->setWordWrap(true);
    QFont small = m_below->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_below->setFont(small);
    m_below->setText(m_options.help);
    m_below->setVisible(!m_options.help.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(m_below);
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
    const std::optional<QString> message = m_options.rule ? m_options.rule(text()) : std::nullopt;
    m_failed = message.has_value();
    m_below->setText(m_failed ? *message : m_options.help);
    m_below->setStyleSheet(m_failed ? QStringLiteral("color: #e53935;") : QString());
    m_below->setVisible(!m_below->text().isEmpty());
    return !m_failed;
}

QString AccountTextField::errorText() const
{
    return m_failed ? m_below->text() : QString();
}

bool AccountTextField::textVisible() const
{
    return m_edit->echoMode() == QLineEdit::Normal;
}

void AccountTextField::setTextVisible(bool visible)
{
    m_edit->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
    // The crossed-out eye while hidden, the open eye while shown.
    m_eye->setIcon(glyphIcon(visible ? kVisibility : kVisibilityOff, QStyle::SP_DialogYesButton));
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
