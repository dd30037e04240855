// The Linux token vault: the Secret Service of the user's session through QtKeychain. Without a
// running Secret Service every operation fails as unavailable; nothing falls back to plain text.
#pragma once

#ifndef _WIN32

#include "platform/token_vault/token_vault.h"

namespace qv {

class SecretServiceTokenVault final : public TokenVault {
public:
    explicit SecretServiceTokenVault(QString service) : m_service(std::move(service)) {}

    void read(const QString& name, Done done) override;
    void write(const QString& name, const QString& secret, Done done) override;
    void remove(const QString& name, Done done) override;

private:
    QString m_service;
};

}  // namespace qv

#endif
