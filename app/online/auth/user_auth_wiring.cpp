/*
 * Creates the sign-in holder and replays the stored token into it, and builds the account client
 * from whatever state the holder reports. The holder starts signed out. It only changes once the
 * preference's read answers with a non-empty token. onUserAuthChanged swaps a freshly built client
 * into the shared client set.
 */
#include "online/auth/user_auth_wiring.h"

#include "core/logger/app_logger.h"
#include "online/auth/auth_token_preference.h"
#include "online/http/header_interceptor.h"
#include "online/http/http_clients.h"
#include "online/http/request_logger.h"

#include <QPointer>

namespace qv {

std::unique_ptr<UserAuthBloc> createUserAuthBloc(AuthTokenPreference& preference, const Clock& clock,
                                                 StateObserver* observer)
{
    auto bloc = std::make_unique<UserAuthBloc>(preference, clock, observer);
    // The QPointer turns an answer that arrives after the holder is destroyed into nothing. An
    // empty token means nothing was stored, and no event is sent for it.
    preference.read([target = QPointer<UserAuthBloc>(bloc.get())](const QString& token) {
        if (target && !token.isEmpty())
            target->add(AuthTokenReceived{token});
    });
    return bloc;
}

std::shared_ptr<HttpClient> createAccountClient(const UserAuthState& state, AppLogger& logger,
                                                HttpTimeoutsSource timeouts)
{
    HttpClient::Interceptors interceptors{std::make_shared<RequestLogger>(logger)};
    // Signed-out, expired and invalid states all build a client with the logger only, so no
    // earlier token goes out.
    if (state.isSignedIn())
        interceptors.push_back(
            std::make_shared<HeaderInterceptor>(HttpHeaders{{"Authorization", state.token.toUtf8()}}));
    return createHttpClient(std::move(interceptors), {}, std::move(timeouts));
}

void onUserAuthChanged(const UserAuthState& state, HttpClients& clients, AppLogger& logger)
{
    logger.debug(QStringLiteral("onUserAuthChanged, UserAuthBloc signed in: ") +
                 (state.isSignedIn() ? QStringLiteral("true") : QStringLiteral("false")));
    // The new client takes its time-outs from the current set, so replacing it keeps the same
    // time-outs.
    clients.setAccountClient(createAccountClient(state, logger, clients.timeouts()));
}

}  // namespace qv
