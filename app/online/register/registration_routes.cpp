/*
 * Maps each registration route path to a factory that creates its page for a route match. The
 * factories capture the context by reference, so it must outlive the returned map. Only the
 * landing page gets the hooks, copied into each page it creates. Only the sign-in factory reads
 * the match, passing on its "email" and "redirecto" parameters.
 */
#include "online/register/registration_routes.h"

#include "core/router/route_paths.h"
#include "online/register/activation_page.h"
#include "online/register/forgot_password_page.h"
#include "online/register/registration_page.h"
#include "online/register/sign_in_page.h"
#include "online/register/sign_up_page.h"

namespace qv {

QMap<QString, AppRouter::PageFactory> registrationPages(const AppContext& context, OnlinePageHooks hooks)
{
    return {
        {routes::kRegister, [&context, hooks](const RouteMatch&) { return new RegistrationPage(context, hooks); }},
        {routes::kRegisterSignIn,
         [&context](const RouteMatch& match) {
             return new SignInPage(context, match.params.value(QStringLiteral("email")),
                                   match.params.value(QStringLiteral("redirecto")));
         }},
        {routes::kRegisterSignUp, [&context](const RouteMatch&) { return new SignUpPage(context); }},
        {routes::kRegisterForgot, [&context](const RouteMatch&) { return new ForgotPasswordPage(context); }},
        {routes::kRegisterActivation, [&context](const RouteMatch&) { return new ActivationPage(context); }},
    };
}

}  // namespace qv
