/*
 * Redirects a signed-out user from any location starting with the account path to the register
 * page; otherwise there is no redirect.
 */
#include "core/router/account_redirect.h"

#include "core/router/route_paths.h"

namespace qv {

std::optional<QString> accountRedirect(const QString& location, bool signedIn)
{
    if (location.startsWith(routes::kAccount) && !signedIn)
        return routes::kRegister;
    return std::nullopt;
}

}  // namespace qv
