#include "online/register/activation_page.h"

#include "core/base/uncaught.h"
#include "core/router/app_router.h"
#include "online/account_controls/account_page_frame.h"
#include "online/account_controls/account_text_field.h"
#include "online/account_controls/form_column.h"
#include "online/account_forms/account_rules.h"
#include "online/account_session/account_session.h"
#include "online/api/api_call.h"
#include "online/http/http_clients.h"
#include "online/register/pending_verification.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

ActivationPage::ActivationPage(const AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("activationPage"));
    auto* frame = new AccountPageFrame(context, QStringLiteral("Activation"), this);
    m_number = new AccountTextField(QStringLiteral("number"), {.label = QStringLiteral("No."), .rule = numberRule,
                                                               .digits = true});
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
    frame->setBody(formColumn({m_number, m_email, m_expired, m_code, verification}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    connect(verification, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("ActivationPage"), [this] { onVerification(); }); });
}

void ActivationPage::onVerification()
{
    if (!validateFields({m_number, m_email, m_code})) {
        showSnackBar(m_context, kFieldsCheckFailed);
        return;
    }
    submitEmailVerification();
}

void ActivationPage::submitEmailVerification()
{
    const TextMap form = emailVerificationForm(m_number->text(), m_email->text(), m_code->text());
    if (!emailVerificationRequestValid(form)) {
        showSnackBar(m_context, kRequestCheckFailed);
        return;
    }
    const AppContext& context = m_context;
    sendApiCall(*context.services.clients.serviceClient(), ApiCall::emailVerification, form, form, &context.app(),
                [&context, page = QPointer<ActivationPage>(this), target = m_target](const ApiAnswer& answer) {
                    if (!answeredWith(context, answer, 200, QStringLiteral("emailverify")))
                        return;
                    clearPendingVerification(context.stores.hashKeyStore());
                    showSnackBar(context, QStringLiteral("request success, redirecto ") + target,
                                 ActivationPage::kSuccessMessage);
                    if (page)
                        goLater(context, target);
                });
}

}  // namespace qv
