#include "online/register/forgot_password_page.h"

#include "core/base/uncaught.h"
#include "online/account_controls/account_page_frame.h"
#include "online/account_controls/account_text_field.h"
#include "online/account_controls/form_column.h"
#include "online/account_forms/account_rules.h"
#include "online/account_forms/form_busy.h"
#include "online/account_forms/form_submit.h"
#include "online/account_session/account_session.h"
#include "online/api/api_call.h"
#include "online/register/verification_request.h"

#include <QPushButton>

namespace qv {

ForgotPasswordPage::ForgotPasswordPage(const AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("forgotPasswordPage"));
    auto* frame = fillWithFrame(*this, context, QStringLiteral("Forgot"));
    m_email = new AccountTextField(QStringLiteral("email"), {.label = QStringLiteral("email"), .rule = emailRule});
    auto* submit = formButton(QStringLiteral("Submit"), "submit");
    m_busy = new FormBusy(*submit);
    frame->setBody(formColumn({m_email, submit, m_busy}));
    connect(submit, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("ForgotPasswordPage"), [this] { onSubmit(); }); });
}

void ForgotPasswordPage::onSubmit()
{
    const AppContext& context = m_context;
    const QString email = m_email->text();
    FormCall request = verificationRequest(context, this, ApiCall::forgotPassword, email, QStringLiteral("forgot"),
                                           QStringLiteral("request success, redirecto emailverfiy"));
    submitForm(context, {.checkFields = [this] { return m_email->validate(); },
                         .form = [email] { return forgotPasswordForm(email); },
                         .checkRequest = forgotPasswordRequestValid,
                         .send = sendCall(context, std::move(request)),
                         .busy = m_busy});
}

}  // namespace qv
