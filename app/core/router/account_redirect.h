// Keeps the account pages to signed-in users.
#pragma once

#include <QString>

#include <optional>

namespace qv {

// "/register" for any location starting with "/account" while not signed in; otherwise none.
std::optional<QString> accountRedirect(const QString& location, bool signedIn);

}  // namespace qv
