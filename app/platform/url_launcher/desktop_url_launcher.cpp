/*
 * Both methods apply isLaunchableUrl; launch checks it first, so a refused address never reaches
 * QDesktopServices, and it also returns false when the system reports that it could not open the
 * address.
 */
#include "platform/url_launcher/desktop_url_launcher.h"

#include <QDesktopServices>

namespace qv {

bool DesktopUrlLauncher::canLaunch(const QUrl& url) const
{
    return isLaunchableUrl(url);
}

bool DesktopUrlLauncher::launch(const QUrl& url)
{
    return isLaunchableUrl(url) && QDesktopServices::openUrl(url);
}

}  // namespace qv
