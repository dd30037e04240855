// What a tap on a link in a notice does: web and mail addresses of other hosts open in the user's
// programs, anything else the text names (a local file, a share, a custom scheme) is refused;
// addresses of the local host name an in-app page by their "goNamed" parameter: the markdown view of
// a document, or the registration page.
#pragma once

#include <QMap>
#include <QString>

#include <functional>

namespace qv {

class UrlLauncher;

// Goes to the route named `name` with `query`.
using RouteNavigator = std::function<void(const QString& name, const QMap<QString, QString>& query)>;

enum class NoticeLinkOutcome {
    ignored,   // empty or unreadable address, or an in-app link that names nothing to show
    launched,  // handed to the URL launcher
    refused,   // an address the URL launcher does not open (a file, a share, another scheme)
    inApp,     // went to an in-app page
};

NoticeLinkOutcome onNoticeLink(const QString& address, UrlLauncher& launcher, const RouteNavigator& go);

}  // namespace qv
