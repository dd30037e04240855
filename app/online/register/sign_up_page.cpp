/*
 * Builds the sign-up form, a single e-mail field, and sends the address as a verification request.
 * verificationRequest supplies the call and its success handling; this page only replaces the
 * refusal handling with showSignUpRefusal. submitForm validates the field, then checks the
 * request, before anything is sent, and the busy indicator covers the button meanwhile.
 */
#include "online/register/sign_up_page.h"

#include "core/base/uncaught.h"
#include "online/account_controls/account_page_frame.h"
#include "online/account_controls/account_text_field.h"
#include "online/account_controls/email_domains.h"
#include "online/account_controls/form_column.h"
#include "online/account_forms/account_rules.h"
#include "online/account_forms/form_busy.h"
#include "online/account_forms/form_submit.h"
#include "online/account_session/account_session.h"
#include "online/api/api_call.h"
#include "online/register/verification_request.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

namespace qv {

namespace {

// A sign-up the server refused: its error object says why; one that says nothing gets the failure
// text, so the press never ends in an empty snack bar.
void showSignUpRefusal(const AppContext& context, const ApiAnswer& answer)
{
    // A decode error wins over any error code or message the answer may still hold.
    if (!answer.decodeError.isEmpty()) {
        showFailedAnswer(context, QStringLiteral("signup"), answer.decodeError);
        return;
    }
    // Code -2 gets a fixed text whatever its message says. Any other code shows the server's
    // message, or the generic failure when that message is blank or only whitespace.
    if (answer.errorCode == -2)
        showSnackBar(context, QStringLiteral("exist email"));
    else if (answer.errorMessage.trimmed().isEmpty())
        showFailedAnswer(context, QStringLiteral("signup"), QStringLiteral("refused without a message"));
    else
        showSnackBar(context, answer.errorMessage);
}

}  // namespace

SignUpPage::SignUpPage(const AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("signUpPage"));
    auto* frame = fillWithFrame(*this, context, QStringLiteral("SignUp"));
    m_email = new AccountTextField(QStringLiteral("email"), {.label = QStringLiteral("Email"), .rule = emailRule});
    m_suggestions = new EmailDomainSuggestions(m_email->edit(), mailDomains(context.services.prefs));
    auto* signup = formButton(QStringLiteral("signup"), "signup");
    m_busy = new FormBusy(*signup);
    frame->setBody(formColumn({new QLabel(QStringLiteral("Enter an email address:")), m_email, signup, m_busy}));
    connect(signup, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("SignUpPage"), [this] { onSignUp(); }); });
}

void SignUpPage::onSignUp()
{
    qDebug().noquote() << QStringLiteral("Final Email: ") + m_email->text();
    const AppContext& context = m_context;
    const QString email = m_email->text();
    FormCall signUp = verificationRequest(context, this, ApiCall::signUp, email, QStringLiteral("signup"),
                                          QStringLiteral("signup success, redirecto verifyByEmail"));
    // Set after verificationRequest, so it replaces any refusal handler that call put in place.
    signUp.refused = [&context](const ApiAnswer& answer) { showSignUpRefusal(context, answer); };
    // Only the e-mail field is validated; an empty address fails here with no request sent.
    submitForm(context, {.checkFields = [this] { return m_email->validate(); },
                         .form = [email] { return signUpForm(email); },
                         .checkRequest = signUpRequestValid,
                         .send = sendCall(context, std::move(signUp)),
                         .busy = m_busy});
}

}  // namespace qv
