/*
 * Builds the four sign-in states, describes states and events for the log, and reads the user id
 * out of a signed-in state's payload. Each constructor sets status, payload and token together, so
 * a state that is not signed in never carries a payload or a token.
 */
#include "online/auth/user_auth_state.h"

#include <QJsonValue>

namespace qv {

UserAuthState UserAuthSignedOut()
{
    return {};
}

UserAuthState UserAuthSignedIn(QJsonObject data, QString token)
{
    return {UserAuthState::signedIn, std::move(data), std::move(token)};
}

UserAuthState UserAuthExpired()
{
    return {UserAuthState::expired, std::nullopt, {}};
}

UserAuthState UserAuthInvalid()
{
    return {UserAuthState::invalid, std::nullopt, {}};
}

QString describeState(const UserAuthState& state)
{
    // The status is printed as its number, so an expired state reads "status: -1".
    return QStringLiteral("UserAuthState(status: %1, signedIn: %2)")
        .arg(state.status)
        .arg(state.isSignedIn() ? QStringLiteral("true") : QStringLiteral("false"));
}

QString describeEvent(const UserAuthEvent& event)
{
    if (const auto* received = std::get_if<AuthTokenReceived>(&event))
        return QStringLiteral("AuthTokenReceived(empty: %1)")
            .arg(received->token.isEmpty() ? QStringLiteral("true") : QStringLiteral("false"));
    return QStringLiteral("AuthSignOutRequested");
}

QString signedInUserId(const UserAuthState& state)
{
    if (!state.isSignedIn() || !state.data)
        return {};
    // A missing "dat" object or "id" key gives an undefined value, which passes every branch below
    // and yields "".
    const QJsonValue id = state.data->value(QStringLiteral("dat")).toObject().value(QStringLiteral("id"));
    if (id.isString())
        return id.toString();
    if (id.isDouble())
        return QString::number(id.toDouble(), 'g', 17);
    if (id.isBool())
        return id.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

}  // namespace qv
