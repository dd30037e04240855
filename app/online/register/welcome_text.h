// The registration landing page's welcome text, and the links in it.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include <optional>

namespace qv {

class AppLocalizations;
struct UserAuthState;

// Whole days from `ctime` (a local date and time) to `now`, truncated toward zero; none when
// `ctime` is no date and time.
std::optional<qint64> daysSinceAccountCreated(const QString& ctime, const QDateTime& now);

// The markdown welcome: the signed-in user's (address, creation time, days together), otherwise the
// invitation with its links; Chinese for Chinese texts, English otherwise, "" without texts.
QString registrationWelcomeText(const UserAuthState& state, const AppLocalizations* texts, const QDateTime& now);

// Where a link of the welcome text leads: the registration route of its path with the link's query,
// none for an empty or unreadable link and for every other path.
struct RouteLink {
    QString name;
    QMap<QString, QString> query;
};
std::optional<RouteLink> followRegistrationLink(const QString& link);

}  // namespace qv
