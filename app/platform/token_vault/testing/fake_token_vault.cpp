/*
 * Keeps the secrets in a QHash and answers every call at once through reply. While m_available is
 * false, each operation returns kUnavailable and changes neither the hash nor the write count.
 */
#include "platform/token_vault/testing/fake_token_vault.h"

namespace qv {
namespace {

const VaultResult kUnavailable{
    VaultResult::Status::unavailable, {}, QStringLiteral("no protected store on this machine")};

// Callers may pass no callback when they do not wait for the answer.
void reply(const TokenVault::Done& done, const VaultResult& result)
{
    if (done)
        done(result);
}

}  // namespace

void FakeTokenVault::read(const QString& name, Done done)
{
    if (!m_available)
        return reply(done, kUnavailable);
    const auto it = m_secrets.constFind(name);
    if (it == m_secrets.constEnd())
        return reply(done, {VaultResult::Status::notFound, {}, {}});
    reply(done, {VaultResult::Status::ok, *it, {}});
}

void FakeTokenVault::write(const QString& name, const QString& secret, Done done)
{
    if (!m_available)
        return reply(done, kUnavailable);
    // Only accepted writes are counted, so a test can check how many reached the store.
    ++m_writes;
    m_secrets.insert(name, secret);
    reply(done, {VaultResult::Status::ok, {}, {}});
}

void FakeTokenVault::remove(const QString& name, Done done)
{
    if (!m_available)
        return reply(done, kUnavailable);
    // Removing a name that is not present leaves the hash unchanged and still answers ok.
    m_secrets.remove(name);
    reply(done, {VaultResult::Status::ok, {}, {}});
}

}  // namespace qv
