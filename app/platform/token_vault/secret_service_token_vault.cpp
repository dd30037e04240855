/*
 * Maps each vault operation onto a QtKeychain job under the service name m_service, keyed by the
 * secret's name. run sets up and starts the job. When the job emits finished, resultOf turns its
 * error into a status, the operation's own hook adjusts that result, and done receives it.
 */
#ifndef _WIN32

#include "platform/token_vault/secret_service_token_vault.h"

#include <qt6keychain/keychain.h>

namespace qv {
namespace {

VaultResult resultOf(const QKeychain::Job& job)
{
    // A missing backend or unimplemented store becomes unavailable, so callers can tell a machine
    // without a keyring from a store that refused.
    switch (job.error()) {
    case QKeychain::NoError:
        return {VaultResult::Status::ok, {}, {}};
    case QKeychain::EntryNotFound:
        return {VaultResult::Status::notFound, {}, job.errorString()};
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return {VaultResult::Status::unavailable, {}, job.errorString()};
    default:
        return {VaultResult::Status::failed, {}, job.errorString()};
    }
}

// Starts `job` (which deletes itself when finished) and answers through `done`.
template <class J, class Read>
void run(J* job, const QString& name, TokenVault::Done done, Read read)
{
    // Plain-text storage on a machine without a keyring would defeat the vault.
    job->setInsecureFallback(false);
    job->setKey(name);
    // The job is the connection's context, so the handler goes away with the job; done is moved
    // into the capture.
    QObject::connect(job, &QKeychain::Job::finished, job, [job, done = std::move(done), read] {
        VaultResult result = resultOf(*job);
        // Each operation's hook runs before done sees the result, so it can fill in or rewrite it.
        read(*job, result);
        if (done)
            done(result);
    });
    job->start();
}

}  // namespace

void SecretServiceTokenVault::read(const QString& name, Done done)
{
    run(new QKeychain::ReadPasswordJob(m_service), name, std::move(done),
        [](const QKeychain::ReadPasswordJob& job, VaultResult& result) {
            // The secret is copied only on success; other results keep it empty.
            if (result.status == VaultResult::Status::ok)
                result.secret = job.textData();
        });
}

void SecretServiceTokenVault::write(const QString& name, const QString& secret, Done done)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setTextData(secret);
    run(job, name, std::move(done), [](const QKeychain::Job&, VaultResult&) {});
}

void SecretServiceTokenVault::remove(const QString& name, Done done)
{
    run(new QKeychain::DeletePasswordJob(m_service), name, std::move(done),
        [](const QKeychain::Job&, VaultResult& result) {
            // Deleting an absent entry reports ok, as the interface requires of remove.
            if (result.status == VaultResult::Status::notFound)
                result = {VaultResult::Status::ok, {}, {}};
        });
}

std::unique_ptr<TokenVault> createSystemTokenVault(const QString& service)
{
    return std::make_unique<SecretServiceTokenVault>(service);
}

}  // namespace qv

#endif
