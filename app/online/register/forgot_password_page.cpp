#include "online/register/forgot_password_page.h"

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

ForgotPasswordPage::ForgotPasswordPage(const AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("forgotPasswordPage"));
    auto* frame = new AccountPageFrame(context, QStringLiteral("Forgot"), this);
    m_email = new AccountTextField(QStringLiteral("email"), {.label = QStringLiteral("email"), .rule = emailRule});
    auto* submit = formButton(QStringLiteral("Submit"), "submit");
    frame->setBody(formColumn({m_email, submit}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    connect(submit, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("ForgotPasswordPage"), [this] { onSubmit(); }); });
}

void ForgotPasswordPage::onSubmit()
{
    if (!m_email->validate()) {
        showSnackBar(m_context, kFieldsCheckFailed);
        return;
    }
    submitForgotPassword();
}

void ForgotPasswordPage::submitForgotPassword()
{
    const QString email = m_email->text();
    const TextMap form = forgotPasswordForm(email);
    if (!forgotPasswordRequestValid(form)) {
        showSnackBar(m_context, kRequestCheckFailed);
        return;
    }
    const AppContext& context = m_context;
    sendApiCall(*context.services.clients.serviceClient(), ApiCall::forgotPassword, form, form, &context.app(),
                [&context, page = QPointer<ForgotPasswordPage>(this), email](const ApiAnswer& answer) {
                    if (!answeredWith(context, answer, 201, QStringLiteral("forgot")))
                        return;
                    if (!answer.item) {
                        showFailedAnswer(context, QStringLiteral("forgot"),
                                         answer.decodeError.isEmpty() ? QStringLiteral("the answer holds no record")
                                                                      : answer.decodeError);
                        return;
                    }
                    showSnackBar(context, QStringLiteral("request success, redirecto emailverfiy"));
                    storePendingVerification(context.stores.hashKeyStore(), *answer.item, email);
                    if (page)
                        goLater(context, QStringLiteral("/register/activation"));
                });
}

}  // namespace qv
