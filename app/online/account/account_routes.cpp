#include "online/account/account_routes.h"

#include "online/account/change_password_page.h"
#include "online/account/personal_center_page.h"
#include "online/account/profile_page.h"
#include "online/account/support_page.h"

namespace qv {

QMap<QString, AppRouter::PageFactory> accountPages(const AppContext& context, OnlinePageHooks hooks)
{
    return {
        {QStringLiteral("/account"),
         [&context, hooks](const RouteMatch&) { return new PersonalCenterPage(context, hooks); }},
        {QStringLiteral("/account/passwd"), [&context](const RouteMatch&) { return new ChangePasswordPage(context); }},
        {QStringLiteral("/account/profile"), [&context](const RouteMatch&) { return new ProfilePage(context); }},
        {QStringLiteral("/account/support"), [&context](const RouteMatch&) { return new SupportPage(context); }},
    };
}

}  // namespace qv
