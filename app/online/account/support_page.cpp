#include "online/account/support_page.h"

#include "core/base/uncaught.h"
#include "online/account_controls/account_text_field.h"
#include "online/account_controls/form_column.h"
#include "online/account_forms/account_rules.h"
#include "online/api/api_call.h"
#include "online/http/http_clients.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kMessageLines = 6;

}  // namespace

SupportPage::SupportPage(const AppContext& context, QWidget* parent)
    : AccountPage(context, QStringLiteral("Support"), QStringLiteral("supportPage"), parent),
      m_orderId(new AccountTextField(QStringLiteral("orderId"), {.label = QStringLiteral("order id:"),
                                                                 .hint = QStringLiteral("Order Id"),
                                                                 .rule = optionalOrderIdRule,
                                                                 .digits = true})),
      m_subject(new AccountTextField(QStringLiteral("subject"), {.label = QStringLiteral("subject:"),
                                                                 .hint = QStringLiteral("Subject"),
                                                                 .rule = requiredTextRule})),
      m_message(new QPlainTextEdit), m_messageError(fieldMessageLabel(QStringLiteral("messageError")))
{
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setPlaceholderText(QStringLiteral("Message"));
    m_message->setTabChangesFocus(true);
    const int lineHeight = m_message->fontMetrics().lineSpacing();
    m_message->setFixedHeight(lineHeight * kMessageLines + 2 * m_message->frameWidth() + 12);
    // Not expanding: the form's column would give the field a share of the page's spare height,
    // which its caption took up as a gap above and below it.
    m_message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* messageField = new QWidget;
    auto* messageLayout = new QVBoxLayout(messageField);
    messageLayout->setContentsMargins(0, 0, 0, 0);
    messageLayout->setSpacing(4);
    messageLayout->addWidget(new QLabel(QStringLiteral("message:")));
    messageLayout->addWidget(m_message);
    messageLayout->addWidget(m_messageError);

    auto* submit = formButton(QStringLiteral("Submit"), "submit");
    connect(submit, &QPushButton::clicked, this, [this] { guarded(QStringLiteral("SupportPage"), [this] { onSubmit(); }); });
    setContent(formColumn({m_orderId, m_subject, messageField, submit}), [](const QJsonObject&) {});
}

bool SupportPage::validateMessage()
{
    const std::optional<QString> error = requiredTextRule(m_message->toPlainText());
    m_messageError->setText(error.value_or(QString()));
    m_messageError->setVisible(error.has_value());
    return !error;
}

void SupportPage::onSubmit()
{
    // Only the fields' messages show when they fail.
    const bool fields = validateFields({m_orderId, m_subject});
    if (validateMessage() && fields)
        submitSupportRequest();
}

void SupportPage::submitSupportRequest()
{
    const TextMap form = supportRequestForm(m_orderId->text(), m_subject->text(), m_message->toPlainText());
    if (!supportRequestValid(form)) {
        showSnackBar(m_context, kRequestCheckFailed);
        return;
    }
    const AppContext& context = m_context;
    sendApiCall(*context.services.clients.accountClient(), ApiCall::supportRequest, {}, form, &context.app(),
                [&context, page = QPointer<SupportPage>(this)](const ApiAnswer& answer) {
                    if (!answer.answered()) {
                        showFailedAnswer(context, QStringLiteral("support"), answer.response.error);
                        return;
                    }
                    if (answer.status() == 400) {
                        if (!answer.decodeError.isEmpty()) {
                            showFailedAnswer(context, QStringLiteral("support"), answer.decodeError);
                            return;
                        }
                        showSnackBar(context, answer.errorCode == -7
                                                  ? QStringLiteral("request failure, not exist order id.")
                                                  : QStringLiteral("request failure \n") + answer.errorMessage);
                        return;
                    }
                    showSnackBar(context, answer.status() == 200
                                              ? QStringLiteral("Thank you for your request. A response will be sent "
                                                               "to your email address.")
                                              : QStringLiteral("request failure \n") +
                                                    QString::fromUtf8(answer.response.body).trimmed());
                    if (page)
                        afterDelay(context, *page, kReturnDelay,
                                   [&context] { goLater(context, QStringLiteral("/account")); });
                });
}

}  // namespace qv
