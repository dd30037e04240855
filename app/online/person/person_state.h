// The signed-in user's profile as an account page holds it: loading, loaded or failed, and the
// events that ask for it or close the account.
#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>
#include <variant>

namespace qv {

struct PersonLoading {
    QJsonObject data;
    bool operator==(const PersonLoading&) const = default;
};
struct PersonLoaded {
    QJsonObject data;  // the profile; empty after the account was closed
    bool operator==(const PersonLoaded&) const = default;
};
struct PersonFailed {
    QString message;
    QJsonObject data;
    bool operator==(const PersonFailed&) const = default;
};

using PersonState = std::variant<PersonLoading, PersonLoaded, PersonFailed>;

// Load the profile, the cached copy first.
struct PersonLoadRequested {};
// Load the profile from the server, bypassing the cache.
struct PersonFetchRequested {};
// Close the account on the server; the request carries `token` ("Bearer <jwt>") itself, whatever
// the account client holds by the time it goes out. `done` learns whether the server deleted the
// account, also when the holder has gone meanwhile.
struct PersonDeleteRequested {
    QString token;
    std::function<void(bool deleted)> done;
};

using PersonEvent = std::variant<PersonLoadRequested, PersonFetchRequested, PersonDeleteRequested>;

// Type names only for the log: a profile is personal data.
QString describeState(const PersonState& state);
QString describeEvent(const PersonEvent& event);

}  // namespace qv
