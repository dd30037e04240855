#include "online/register/sign_up_page.h"

#include "core/base/uncaught.h"
#include "core/router/app_router.h"
#include "online/account_controls/account_page_frame.h"
#include "online/account_controls/account_text_field.h"
#include "online/account_controls/email_domains.h"
#include "online/account_controls/form_column.h"
#include "online/account_forms/account_rules.h"
#include "online/account_session/account_session.h"
#include "online/api/api_call.h"
#include "online/http/http_clients.h"
#include "online/register/pending_verification.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

SignUpPage::SignUpPage(const AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("signUpPage"));
    auto* frame = new AccountPageFrame(context, QStringLiteral("SignUp"), this);
    m_email = new AccountTextField(QStringLiteral("email"), {.label = QStringLiteral("Email"), .rule = emailRule});
    m_suggestions = new EmailDomainSuggestions(m_email->edit(), mailDomains(context.services.prefs));
    auto* signup = formButton(QStringLiteral("signup"), "signup");
    frame->setBody(formColumn({new QLabel(QStringLiteral("Enter an email address:")), m_email, signup}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    connect(signup, &QPushButton::clicked, this, [this] { guarded(QStringLiteral("SignUpPage"), [this] { onSignUp(); }); });
}

void SignUpPage::onSignUp()
{
    qDebug().noquote() << QStringLiteral("Final Email: ") + m_email->text();
    if (!m_email->validate()) {
        showSnackBar(m_context, kFieldsCheckFailed);
        return;
    }
    submitSignUp();
}

void SignUpPage::submitSignUp()
{
    const QString email = m_email->text();
    const TextMap form = signUpForm(email);
    if (!signUpRequestValid(form)) {
        showSnackBar(m_context, kRequestCheckFailed);
        return;
    }
    const AppContext& context = m_context;
    sendApiCall(*context.services.clients.serviceClient(), ApiCall::signUp, form, form, &context.app(),
                [&context, page = QPointer<SignUpPage>(this), email](const ApiAnswer& answer) {
                    if (!answer.answered() || !answer.decodeError.isEmpty()) {
                        showFailedAnswer(context, QStringLiteral("signup"),
                                         answer.answered() ? answer.decodeError : answer.response.error);
                        return;
                    }
                    if (answer.status() != 201) {
                        showSnackBar(context, answer.errorCode == -2 ? QStringLiteral("exist email") : answer.errorMessage);
                        return;
                    }
                    if (!answer.item) {
                        showFailedAnswer(context, QStringLiteral("signup"), QStringLiteral("the answer holds no record"));
                        return;
                    }
                    storePendingVerification(context.stores.hashKeyStore(), *answer.item, email);
                    showSnackBar(context, QStringLiteral("signup success, redirecto verifyByEmail"));
                    if (page)
                        goLater(context, QStringLiteral("/register/activation"));
                });
}

}  // namespace qv
