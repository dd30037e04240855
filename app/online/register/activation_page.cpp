#include "online/register/activation_page.h"

#include "core/base/uncaught.h"
#include "online/account_controls/account_page_frame.h"
#include "online/account_controls/account_text_field.h"
#include "online/account_controls/form_column.h"
#include "online/account_forms/account_rules.h"
#include "online/account_forms/form_busy.h"
#include "online/account_forms/form_submit.h"
#include "online/account_session/account_session.h"
#include "online/api/api_call.h"
#include "online/http/http_clients.h"
#include "online/register/pending_verification.h"

#include <QPointer>
#include <QPushButton>

namespace qv {

ActivationPage::ActivationPage(const AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("activationPage"));
    auto* frame = fillWithFrame(*this, context, QStringLiteral("Activation"));
    m_number = new AccountTextField(QStringLiteral("number"),
                                    {.label = QStringLiteral("No."), .rule = numberRule, .digits = true});
    m_email = new AccountTextField(QStringLiteral("email"), {.label = QStringLiteral("email"), .rule = emailRule});
    m_expired = new AccountTextField(QStringLiteral("expired"), {.label = QStringLiteral("expired"), .readOnly = true});
    m_code = new AccountTextField(QStringLiteral("code"),
                                  {.label = QStringLiteral("code:"),
                                   .help = QStringLiteral("enter your verification code received by email"),
                                   .rule = codeRule,
                                   .digits = true});
    const PendingVerification pending = readPendingVerification(context.stores.hashKeyStore());
    m_number->setText(pending.id == 0 ? QString() : QString::number(pending.id));
    m_email->setText(pending.email);
    m_expired->setText(pending.expired);
    auto* verification = formButton(QStringLiteral("verification"), "verification");
    m_busy = new FormBusy(*verification);
    frame->setBody(formColumn({m_number, m_email, m_expired, m_code, verification, m_busy}));
    connect(verification, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("ActivationPage"), [this] { onVerification(); }); });
}

void ActivationPage::onVerification()
{
    const AppContext& context = m_context;
    FormCall verification{
        .client = context.services.clients.serviceClient(),
        .call = ApiCall::emailVerification,
        .status = 200,
        .where = QStringLiteral("emailverify"),
        .succeeded = [&context, page = QPointer<ActivationPage>(this), target = m_target](const ApiAnswer&) {
            clearPendingVerification(context.stores.hashKeyStore());
            showSnackBar(context, QStringLiteral("request success, redirecto ") + target,
                         ActivationPage::kSuccessMessage);
            if (page)
                goLater(context, target);
        }};
    submitForm(context,
               {.checkFields =
                    [this] {
                        return validateFields({m_number, m_email, m_code});
                    },
                .form = [this] { return emailVerificationForm(m_number->text(), m_email->text(), m_code->text()); },
                .checkRequest = emailVerificationRequestValid,
                .send = sendCall(context, std::move(verification)),
                .busy = m_busy});
}

}  // namespace qv
