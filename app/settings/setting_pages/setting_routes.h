// The pages of the "/setting" group, by route path, for the router (the Monitor page, which lives
// in the shell, has its factory there).
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/router/app_router.h"

namespace qv {

class PageCache;

// `pageCache` holds the server's documents the font page reads.
QMap<QString, AppRouter::PageFactory> settingPages(const AppContext& context, PageCache& pageCache);

}  // namespace qv
