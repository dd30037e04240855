// The one state holder of the sign-in state. It keeps the received token through the protected
// token preference, tells signed-in, expired and unreadable tokens apart, and signs out.
#pragma once

#include "core/base/state_holder.h"
#include "online/auth/user_auth_state.h"

namespace qv {

class AuthTokenPreference;
class Clock;

class UserAuthBloc final : public StateHolder<UserAuthState, UserAuthEvent> {
public:
    // `preference` and `clock` must outlive the holder.
    UserAuthBloc(AuthTokenPreference& preference, const Clock& clock, StateObserver* observer = nullptr,
                 QObject* parent = nullptr);

protected:
    void handle(const UserAuthEvent& event) override;

private:
    void onAuthTokenReceived(const QString& token);
    void onAuthSignOutRequested();

    AuthTokenPreference& m_preference;
    const Clock& m_clock;
};

}  // namespace qv
