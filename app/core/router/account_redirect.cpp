#include "core/router/account_redirect.h"

namespace qv {

std::optional<QString> accountRedirect(const QString& location, bool signedIn)
{
    if (location.startsWith(QStringLiteral("/account")) && !signedIn)
        return QStringLiteral("/register");
    return std::nullopt;
}

}  // namespace qv
