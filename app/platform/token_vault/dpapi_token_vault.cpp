#ifdef _WIN32

#include "platform/token_vault/dpapi_token_vault.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <windows.h>

#include <dpapi.h>

namespace qv {
namespace {

VaultResult failure(const QString& what)
{
    return {VaultResult::Status::failed, {}, what};
}

// The secret's name is mixed into the encryption, so a file renamed to another name does not decrypt.
DATA_BLOB entropyOf(const QByteArray& name)
{
    return {static_cast<DWORD>(name.size()), reinterpret_cast<BYTE*>(const_cast<char*>(name.data()))};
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
    if (!file.exists())
        return reply(done, {VaultResult::Status::notFound, {}, {}});
    if (!file.open(QIODevice::ReadOnly))
        return reply(done, failure(file.errorString()));
    QByteArray sealed = file.readAll();
    const QByteArray entropyBytes = name.toUtf8();
    DATA_BLOB in{static_cast<DWORD>(sealed.size()), reinterpret_cast<BYTE*>(sealed.data())};
    DATA_BLOB entropy = entropyOf(entropyBytes);
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return reply(done, failure(QStringLiteral("the stored secret cannot be decrypted (error %1)").arg(GetLastError())));
    const QString secret = QString::fromUtf8(reinterpret_cast<const char*>(out.pbData), static_cast<qsizetype>(out.cbData));
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    reply(done, {VaultResult::Status::ok, secret, {}});
}

void DpapiTokenVault::write(const QString& name, const QString& secret, Done done)
{
    const QString path = pathOf(name);
    if (path.isEmpty())
        return reply(done, failure(QStringLiteral("invalid secret name")));
    QByteArray plain = secret.toUtf8();
    const QByteArray entropyBytes = name.toUtf8();
    DATA_BLOB in{static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(plain.data())};
    DATA_BLOB entropy = entropyOf(entropyBytes);
    DATA_BLOB out{};
    const BOOL sealed = CryptProtectData(&in, L"Quarvello", &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
    SecureZeroMemory(plain.data(), static_cast<SIZE_T>(plain.size()));
    if (!sealed)
        return reply(done, failure(QStringLiteral("the secret cannot be encrypted (error %1)").arg(GetLastError())));
    const QByteArray bytes(reinterpret_cast<const char*>(out.pbData), static_cast<qsizetype>(out.cbData));
    LocalFree(out.pbData);
    QDir().mkpath(m_folder);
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
    if (file.exists() && !file.remove())
        return reply(done, failure(file.errorString()));
    reply(done, {VaultResult::Status::ok, {}, {}});
}

std::unique_ptr<TokenVault> createSystemTokenVault(const QString& service)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return std::make_unique<DpapiTokenVault>(QDir(base).filePath(service + QStringLiteral("/vault")));
}

}  // namespace qv

#endif
