#include "online/register/registration_routes.h"

#include "online/register/activation_page.h"
#include "online/register/forgot_password_page.h"
#include "online/register/registration_page.h"
#include "online/register/sign_in_page.h"
#include "online/register/sign_up_page.h"

namespace qv {

QMap<QString, AppRouter::PageFactory> registrationPages(const AppContext& context, OnlinePageHooks hooks)
{
    return {
        {QStringLiteral("/register"),
         [&context, hooks](const RouteMatch&) { return new RegistrationPage(context, hooks); }},
        {QStringLiteral("/register/signin"),
         [&context](const RouteMatch& match) {
             return new SignInPage(context, match.params.value(QStringLiteral("email")),
                                   match.params.value(QStringLiteral("redirecto")));
         }},
        {QStringLiteral("/register/signup"), [&context](const RouteMatch&) { return new SignUpPage(context); }},
        {QStringLiteral("/register/forgot"), [&context](const RouteMatch&) { return new ForgotPasswordPage(context); }},
        {QStringLiteral("/register/activation"), [&context](const RouteMatch&) { return new ActivationPage(context); }},
    };
}

}  // namespace qv
