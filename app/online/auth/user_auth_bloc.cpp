#include "online/auth/user_auth_bloc.h"

#include "core/base/clock.h"
#include "online/auth/auth_token_preference.h"
#include "online/auth/token_payload.h"

namespace qv {
namespace {

const QString kBearer = QStringLiteral("Bearer");

}  // namespace

UserAuthBloc::UserAuthBloc(AuthTokenPreference& preference, const Clock& clock, StateObserver* observer,
                           QObject* parent)
    : StateHolder(QStringLiteral("UserAuthBloc"), UserAuthSignedOut(), observer, parent), m_preference(preference),
      m_clock(clock)
{
}

void UserAuthBloc::handle(const UserAuthEvent& event)
{
    if (const auto* received = std::get_if<AuthTokenReceived>(&event))
        onAuthTokenReceived(received->token);
    else
        onAuthSignOutRequested();
}

void UserAuthBloc::onAuthTokenReceived(const QString& token)
{
    // Kept before it is read, so an expired or unreadable token gives the same state at the next
    // start until the user signs out.
    if (m_preference.lastKnown().isEmpty() || m_preference.lastKnown() != token)
        m_preference.write(token);
    if (!token.startsWith(kBearer)) {
        emitState(UserAuthSignedOut());
        return;
    }
    const QString jwt = token.mid(kBearer.size() + 1);
    QJsonObject payload;
    try {
        payload = decodeTokenPayload(jwt);
    } catch (const TokenFormatError&) {
        emitState(UserAuthInvalid());
        return;
    }
    // An "exp" that is not a number escapes from here: the state stays and the error is logged.
    if (isTokenExpired(jwt, m_clock.now())) {
        emitState(UserAuthExpired());
        return;
    }
    emitState(UserAuthSignedIn(std::move(payload), token));
}

void UserAuthBloc::onAuthSignOutRequested()
{
    m_preference.write(QString());
    emitState(UserAuthSignedOut());
}

}  // namespace qv
