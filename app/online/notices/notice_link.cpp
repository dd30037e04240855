/*
 * Sorts a tapped notice link into one of four outcomes. An empty or unreadable address is ignored.
 * An address off the local host, or a local one whose goNamed names neither the registration route
 * nor the markdown-view route, goes to the URL launcher if it accepts it and is refused otherwise.
 * A local-host address naming one of those two routes goes through the navigator instead.
 */
#include "online/notices/notice_link.h"

#include "core/router/route_paths.h"
#include "platform/url_launcher/url_launcher.h"

#include <QUrl>
#include <QUrlQuery>

namespace qv {

namespace {

bool isLocalHost(const QUrl& url)
{
    const QString host = url.host();
    return host == QLatin1String("127.0.0.1") || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

}  // namespace

NoticeLinkOutcome onNoticeLink(const QString& address, UrlLauncher& launcher, const RouteNavigator& go)
{
    if (address.isEmpty())
        return NoticeLinkOutcome::ignored;
    // StrictMode makes an address with spaces or a bad percent escape invalid, so such an address
    // is ignored rather than launched.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return NoticeLinkOutcome::ignored;
    const QUrlQuery query(url);
    const QString target = query.queryItemValue(QStringLiteral("goNamed"), QUrl::FullyDecoded);
    // Only the host decides whether a link is in-app, so another host opens outside even with a
    // goNamed parameter; a port on the local host does not matter.
    if (!isLocalHost(url) || (target != routes::kMdview && target != routes::kRegister)) {
        if (!launcher.canLaunch(url))
            return NoticeLinkOutcome::refused;
        launcher.launch(url);
        return NoticeLinkOutcome::launched;
    }
    if (target == routes::kRegister) {
        go(routes::kRegister, {});
        return NoticeLinkOutcome::inApp;
    }
    // FullyDecoded turns an escaped %23 back into #, so the route gets the plain document address;
    // with no url parameter nothing opens.
    const QString document = query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded);
    if (document.isEmpty())
        return NoticeLinkOutcome::ignored;
    go(QStringLiteral("mdview"), {{QStringLiteral("rtn"), QStringLiteral("home")}, {QStringLiteral("url"), document}});
    return NoticeLinkOutcome::inApp;
}

}  // namespace qv
