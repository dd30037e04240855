#include "online/auth/auth_token_preference.h"

#include "core/logger/app_logger.h"
#include "core/preferences/pref_keys.h"
#include "core/preferences/preference_store.h"
#include "platform/token_vault/token_vault.h"

namespace qv {
namespace {

// The vault entry of the token.
const QString kVaultName = QStringLiteral("authToken");

// A warning that names what failed and why; the token is never part of it.
void warn(AppLogger& logger, const QString& what, const QString& error)
{
    logger.warning(error.isEmpty() ? what : what + QStringLiteral(" (") + error + QLatin1Char(')'));
}

}  // namespace

AuthTokenPreference::AuthTokenPreference(PreferenceStore& store, TokenVault& vault, AppLogger& logger)
    : m_store(store), m_vault(vault), m_logger(logger)
{
}

std::optional<QString> AuthTokenPreference::takeLegacyToken()
{
    const std::optional<QString> stored = m_store.readText(prefkeys::authToken);
    if (!stored)
        return std::nullopt;
    // Whatever is there goes: a token must not stay in the clear, and anything else is no token.
    m_store.remove(prefkeys::authToken);
    if (!stored->startsWith(QLatin1String("Bearer ")))
        return std::nullopt;
    return stored;
}

void AuthTokenPreference::read(std::function<void(const QString& token)> done)
{
    if (std::optional<QString> legacy = takeLegacyToken()) {
        m_lastKnown = *legacy;
        write(*legacy);
        done(*legacy);
        return;
    }
    m_vault.read(
        kVaultName, [this, alive = std::weak_ptr<int>(m_alive), done = std::move(done)](const VaultResult& result) {
            if (alive.expired())
                return;
            switch (result.status) {
            case VaultResult::Status::ok:
                m_lastKnown = result.secret;
                break;
            case VaultResult::Status::notFound:
                m_lastKnown.clear();
                break;
            default:
                m_lastKnown.clear();
                warn(m_logger, QStringLiteral("sign-in token could not be read from the system's protected store"),
                     result.error);
            }
            done(m_lastKnown);
        });
}

void AuthTokenPreference::write(const QString& token)
{
    m_lastKnown = token;
    // Only the logger is used: the answer may come after this preference is gone.
    auto answer = [&logger = m_logger](const VaultResult& result) {
        if (result.status != VaultResult::Status::ok)
            warn(logger,
                 QStringLiteral("sign-in token not kept: the system's protected store is not available; sign in again "
                                "at the next start"),
                 result.error);
    };
    if (token.isEmpty())
        m_vault.remove(kVaultName, answer);
    else
        m_vault.write(kVaultName, token, answer);
}

}  // namespace qv
