/*
 * Builds the sign-in form and sends it to the service. The e-mail field starts with the route's
 * address, else with the address stored at the last successful sign-in. onSubmit hands submitForm
 * the field checks, the form, a request check, the call and the busy indicator. A 200 answer must
 * hold a non-empty "jwt". On success the handler stores the address, hands the bearer token to the
 * sign-in state and, if the page still exists, leads to the target after kRedirectDelay.
 */
#include "online/register/sign_in_page.h"

#include "core/base/uncaught.h"
#include "core/logger/app_logger.h"
#include "core/preferences/pref_keys.h"
#include "core/preferences/preference_store.h"
#include "core/router/route_paths.h"
#include "online/account_controls/account_page_frame.h"
#include "online/account_controls/account_text_field.h"
#include "online/account_controls/email_domains.h"
#include "online/account_controls/form_column.h"
#include "online/account_forms/account_rules.h"
#include "online/account_forms/form_busy.h"
#include "online/account_forms/form_submit.h"
#include "online/account_session/account_session.h"
#include "online/api/api_call.h"
#include "online/auth/user_auth_bloc.h"
#include "online/http/http_clients.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace qv {

SignInPage::SignInPage(const AppContext& context, std::optional<QString> email, std::optional<QString> redirecto,
                       QWidget* parent)
    : QWidget(parent), m_context(context), m_redirecto(std::move(redirecto))
{
    setObjectName(QStringLiteral("signInPage"));
    auto* frame = fillWithFrame(*this, context, QStringLiteral("SingIn"));
    m_email = new AccountTextField(QStringLiteral("email"), {.label = QStringLiteral("Email"), .rule = emailRule});
    m_password = new AccountTextField(QStringLiteral("password"), {.label = QStringLiteral("password"),
                                                                   .help = QStringLiteral("enter your password"),
                                                                   .rule = passwordFieldRule,
                                                                   .maxLength = 8,
                                                                   .password = true});
    // A route address, even an empty one, wins over the stored one; with neither, the field starts
    // empty.
    m_email->setText(email.value_or(context.services.prefs.readText(prefkeys::email).value_or(QString())));
    // The domain suggestions come from the preferences, where the downloaded metadata's mail
    // domains end up.
    m_suggestions = new EmailDomainSuggestions(m_email->edit(), mailDomains(context.services.prefs));
    auto* submit = formButton(QStringLiteral("Submit"), "submit");
    m_busy = new FormBusy(*submit);
    frame->setBody(formColumn({m_email, m_password, submit, m_busy}));

    connect(submit, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("SignInPage"), [this] { onSubmit(); }); });
    // Enter calls click rather than onSubmit. A press while the button is disabled during a
    // request therefore sends nothing, just as a second mouse click does.
    connect(&m_password->edit(), &QLineEdit::returnPressed, submit, &QPushButton::click);
}

void SignInPage::onSubmit()
{
    const AppContext& context = m_context;
    const QString email = m_email->text();
    // The target is fixed when the form is sent: the route's redirecto, else the personal centre.
    const QString target = m_redirecto.value_or(routes::kAccount);
    // The address and the token are kept even when this page has gone meanwhile; only the redirect
    // needs the page.
    FormCall signIn{.client = context.services.clients.serviceClient(),
                    .call = ApiCall::signIn,
                    .status = 200,
                    .where = QStringLiteral("signin"),
                    .succeeded = [&context, page = QPointer<SignInPage>(this), email, target](const ApiAnswer& answer) {
                        // A missing item and an empty token are both failures. The decode error is
                        // shown if there is one, else a fixed text, and nothing is stored or
                        // signed in.
                        const QString jwt =
                            answer.item ? answer.item->value(QStringLiteral("jwt")).toString() : QString();
                        if (jwt.isEmpty()) {
                            showFailedAnswer(context, QStringLiteral("signin"),
                                             answer.decodeError.isEmpty() ? QStringLiteral("the answer holds no token")
                                                                          : answer.decodeError);
                            return;
                        }
                        showSnackBar(context, QStringLiteral("request success, redirecto Personal Center"));
                        // The address is stored only after a token arrives, so a refused or empty
                        // sign-in leaves the last stored address unchanged.
                        context.services.prefs.writeText(prefkeys::email, email);
                        // The sign-in state receives the token with the "Bearer " prefix already
                        // added.
                        context.blocs.userAuth.add(AuthTokenReceived{QStringLiteral("Bearer ") + jwt});
                        // Only the target goes to the log, never the token or the password.
                        context.services.logger.debug(QStringLiteral("---signin-ok-redirecto:") + target);
                        // The QPointer becomes null once the page is destroyed. An answer that
                        // arrives after the user left still signs in, but it schedules no
                        // redirect.
                        if (page)
                            afterDelay(context, *page, SignInPage::kRedirectDelay,
                                       [&context, target] { goLater(context, target); });
                    }};
    // Both fields are validated first, so a form failure shows every field's error at once. The
    // form lambda reads the password only when it is called, while the address is the one captured
    // at the press.
    submitForm(context, {.checkFields =
                             [this] {
                                 return validateFields({m_email, m_password});
                             },
                         .form = [this, email] { return signInForm(email, m_password->text()); },
                         .checkRequest = signInRequestValid,
                         .send = sendCall(context, std::move(signIn)),
                         .busy = m_busy});
}

}  // namespace qv
