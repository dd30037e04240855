// The Windows token vault: each secret encrypted with DPAPI for the current user and kept as a file
// in the application's data folder; only this user on this machine can decrypt it.
#pragma once

#ifdef _WIN32

#include "platform/token_vault/token_vault.h"

namespace qv {

class DpapiTokenVault final : public TokenVault {
public:
    // `folder` holds the encrypted files.
    explicit DpapiTokenVault(QString folder) : m_folder(std::move(folder)) {}

    void read(const QString& name, Done done) override;
    void write(const QString& name, const QString& secret, Done done) override;
    void remove(const QString& name, Done done) override;

private:
    QString pathOf(const QString& name) const;

    QString m_folder;
};

}  // namespace qv

#endif
