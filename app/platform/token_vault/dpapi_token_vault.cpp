/*
 * Keeps each named secret as its own file in m_folder, sealed with DPAPI for the current user and
 * with the secret's name as entropy. Every operation first asks pathOf for the file, so a refused
 * name never touches the disk, and each one answers through reply exactly once, before it returns.
 * write turns the text into UTF-8, seals it and replaces the file; read unseals the file and
 * decodes the UTF-8 again. createSystemTokenVault places the folder at "<service>/vault" under the
 * application's local data location.
 */
#ifdef _WIN32

#include "platform/token_vault/dpapi_token_vault.h"

#include "platform/token_vault/dpapi_seal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <windows.h>

namespace qv {
namespace {

VaultResult failure(const QString& what)
{
    return {VaultResult::Status::failed, {}, what};
}

// The secret's name is mixed into the encryption, so a file renamed to another name does not decrypt.
std::string entropyOf(const QString& name)
{
    return name.toStdString();
}

// Callers may pass no callback when they do not wait for the answer.
void reply(const TokenVault::Done& done, const VaultResult& result)
{
    if (done)
        done(result);
}

}  // namespace

QString DpapiTokenVault::pathOf(const QString& name) const
{
    // Only ASCII letters, digits and underscores pass, so the name can carry no separator, dot or
    // empty text; "access_token" becomes "<folder>/access_token.dpapi", while "../x" or "" gets an
    // empty path.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plainName.match(name).hasMatch())
        return {};
    return QDir(m_folder).filePath(name + QStringLiteral(".dpapi"));
}

void DpapiTokenVault::read(const QString& name, Done done)
{
    const QString path = pathOf(name);
    if (path.isEmpty())
        return reply(done, failure(QStringLiteral("invalid secret name")));
    QFile file(path);
    // A missing file is notFound rather than a failure, so a read before any write can be told
    // apart from a broken store.
    if (!file.exists())
        return reply(done, {VaultResult::Status::notFound, {}, {}});
    if (!file.open(QIODevice::ReadOnly))
        return reply(done, failure(file.errorString()));
    const QByteArray sealed = file.readAll();
    // The entropy must be the same name that write used, so a file copied under another name fails
    // here.
    SealResult opened =
        dpapiOpen(std::string_view(sealed.constData(), static_cast<std::size_t>(sealed.size())), entropyOf(name));
    if (!opened.ok)
        return reply(done,
                     failure(QStringLiteral("the stored secret cannot be decrypted (error %1)").arg(opened.error)));
    // fromStdString decodes UTF-8, which matches the toUtf8 in write; the decrypted bytes are
    // wiped once they have been copied into the returned text.
    const QString secret = QString::fromStdString(opened.bytes);
    SecureZeroMemory(opened.bytes.data(), opened.bytes.size());
    reply(done, {VaultResult::Status::ok, secret, {}});
}

void DpapiTokenVault::write(const QString& name, const QString& secret, Done done)
{
    const QString path = pathOf(name);
    if (path.isEmpty())
        return reply(done, failure(QStringLiteral("invalid secret name")));
    QByteArray plain = secret.toUtf8();
    const SealResult sealed =
        dpapiSeal(std::string_view(plain.constData(), static_cast<std::size_t>(plain.size())), entropyOf(name));
    // The plaintext buffer is wiped before the result is checked, so it is cleared on the failure
    // path as well.
    SecureZeroMemory(plain.data(), static_cast<SIZE_T>(plain.size()));
    if (!sealed.ok)
        return reply(done, failure(QStringLiteral("the secret cannot be encrypted (error %1)").arg(sealed.error)));
    const QByteArray bytes = QByteArray::fromStdString(sealed.bytes);
    // The folder is created on first write; a failure here shows up when the file is opened.
    QDir().mkpath(m_folder);
    // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed
    // write leaves the previous secret in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return reply(done, failure(file.errorString()));
    reply(done, {VaultResult::Status::ok, {}, {}});
}

void DpapiTokenVault::remove(const QString& name, Done done)
{
    const QString path = pathOf(name);
    if (path.isEmpty())
        return reply(done, failure(QStringLiteral("invalid secret name")));
    QFile file(path);
    // A file that does not exist counts as removed, as the interface requires.
    if (file.exists() && !file.remove())
        return reply(done, failure(file.errorString()));
    reply(done, {VaultResult::Status::ok, {}, {}});
}

std::unique_ptr<TokenVault> createSystemTokenVault(const QString& service)
{
    // For service "app", the folder is "<local data>/app/vault".
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return std::make_unique<DpapiTokenVault>(QDir(base).filePath(service + QStringLiteral("/vault")));
}

}  // namespace qv

#endif
