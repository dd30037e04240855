/*
 * Maps each /account route to a factory that builds its page on demand and ignores the route
 * match. The context is captured by reference, so it must outlive the returned map.
 */
#include "online/account/account_routes.h"

#include "core/router/route_paths.h"
#include "online/account/change_password_page.h"
#include "online/account/personal_center_page.h"
#include "online/account/profile_page.h"
#include "online/account/support_page.h"

namespace qv {

QMap<QString, AppRouter::PageFactory> accountPages(const AppContext& context, OnlinePageHooks hooks)
{
    // Only the personal centre gets the hooks, copied into its factory.
    return {
        {routes::kAccount, [&context, hooks](const RouteMatch&) { return new PersonalCenterPage(context, hooks); }},
        {routes::kAccountPasswd, [&context](const RouteMatch&) { return new ChangePasswordPage(context); }},
        {routes::kAccountProfile, [&context](const RouteMatch&) { return new ProfilePage(context); }},
        {routes::kAccountSupport, [&context](const RouteMatch&) { return new SupportPage(context); }},
    };
}

}  // namespace qv
