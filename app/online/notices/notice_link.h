// What a tap on a link in a notice does: addresses of other hosts open in the user's browser (the
// launcher takes only web and mail addresses); addresses of the local host name an in-app page by
// their "goNamed" parameter: the markdown view of a document, or the registration page.
#pragma once

#include <QMap>
#include <QString>

#include <functional>

namespace qv {

class UrlLauncher;

// Goes to the route named `name` with `query`.
using RouteNavigator = std::function<void(const QString& name, const QMap<QString, QString>& query)>;

enum class NoticeLinkOutcome {
    ignored,    // empty or unreadable address, or an in-app link that names nothing to show
    launched,   // handed to the URL launcher (which may refuse it)
    inApp,      // went to an in-app page
};

NoticeLinkOutcome onNoticeLink(const QString& address, UrlLauncher& launcher, const RouteNavigator& go);

}  // namespace qv
