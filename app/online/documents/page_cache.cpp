#include "online/documents/page_cache.h"

#include "core/locator/service_locator.h"

namespace qv {

std::optional<QVariant> PageCache::get(const QString& key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

void registerPageCaches(ServiceLocator& locator)
{
    // Held by the locator, not only cached: a cache that emptied whenever no page held it would
    // download the same documents again.
    locator.registerLazySingleton<PageCache>([] { return std::make_shared<PageCache>(); });
    locator.registerCachedFactory<PageCache>([] { return std::make_shared<PageCache>(); }, "secondary");
}

}  // namespace qv
