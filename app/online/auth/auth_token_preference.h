// The one reader and writer of the stored sign-in token. The token is kept in the token vault (the
// system's per-user protection), never in the preference file: the preference "authToken" holds
// nothing. A plain token left there by an older version is read once, moved into the vault and
// removed. Where the vault cannot keep it, nothing is kept (the user signs in again at the next
// start) and a warning without the token is logged.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qv {

class AppLogger;
class PreferenceStore;
class TokenVault;

class AuthTokenPreference {
public:
    // All three must outlive the preference.
    AuthTokenPreference(PreferenceStore& store, TokenVault& vault, AppLogger& logger);

    // Reads the stored token ("" when none) and answers through `done`, possibly before returning.
    void read(std::function<void(const QString& token)> done);
    // Stores `token` ("" removes it) without waiting for the vault.
    void write(const QString& token);
    // The text last read or written.
    const QString& lastKnown() const { return m_lastKnown; }

private:
    std::optional<QString> takeLegacyToken();

    PreferenceStore& m_store;
    TokenVault& m_vault;
    AppLogger& m_logger;
    QString m_lastKnown;
    // Lets a late vault answer see that this preference is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace qv
