/*
 * Accepts only http or https addresses that have a host, and mailto addresses that have a
 * recipient.
 */
#include "platform/url_launcher/url_launcher.h"

namespace qv {

bool isLaunchableUrl(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

}  // namespace qv
