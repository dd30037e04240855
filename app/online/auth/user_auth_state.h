// Whether a user is signed in to the maker's account service, and the events that change it.
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>

namespace qv {

struct UserAuthState {
    enum Status { signedOut = 0, signedIn = 1, expired = -1, invalid = -2 };

    int status = signedOut;
    // The decoded token payload while signed in.
    std::optional<QJsonObject> data;
    // "Bearer <jwt>" while signed in, otherwise "".
    QString token;

    bool operator==(const UserAuthState&) const = default;
    bool isSignedIn() const { return status == signedIn; }
};

UserAuthState UserAuthSignedOut();
UserAuthState UserAuthSignedIn(QJsonObject data, QString token);
UserAuthState UserAuthExpired();
UserAuthState UserAuthInvalid();

// A token obtained at sign-in (normally "Bearer " and the JSON web token), or replayed at start.
struct AuthTokenReceived {
    QString token;
};
struct AuthSignOutRequested {};

using UserAuthEvent = std::variant<AuthTokenReceived, AuthSignOutRequested>;

// Descriptions for the log: the status only, never the token or the payload.
QString describeState(const UserAuthState& state);
QString describeEvent(const UserAuthEvent& event);

// The signed-in user's id as text (the payload's dat.id), or "" when there is none.
QString signedInUserId(const UserAuthState& state);

}  // namespace qv
