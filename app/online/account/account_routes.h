// The pages of the "/account" group, by route path, for the router.
#pragma once

#include "core/router/app_router.h"
#include "online/account_session/account_session.h"

namespace qv {

QMap<QString, AppRouter::PageFactory> accountPages(const AppContext& context, OnlinePageHooks hooks);

}  // namespace qv
