// How the application root creates the sign-in state holder and follows it: the stored token is
// replayed at start, and the account client is rebuilt at every change so that it carries the token
// exactly while the user is signed in. The service client never carries it: none of its calls
// needs one.
#pragma once

#include "online/auth/user_auth_bloc.h"
#include "online/http/http_timeouts.h"

#include <memory>

namespace qv {

class AppLogger;
class HttpClient;
class HttpClients;

// A holder that starts signed out and is sent the stored token once the preference has read it.
std::unique_ptr<UserAuthBloc> createUserAuthBloc(AuthTokenPreference& preference, const Clock& clock,
                                                 StateObserver* observer = nullptr);

// The account client for `state`: the request logger, and the token while signed in.
std::shared_ptr<HttpClient> createAccountClient(const UserAuthState& state, AppLogger& logger,
                                                HttpTimeoutsSource timeouts = {});

// Logs whether the user is now signed in (never the token) and replaces the account client.
void onUserAuthChanged(const UserAuthState& state, HttpClients& clients, AppLogger& logger);

}  // namespace qv
