// A token vault in memory for tests: answers at once, and can act as a machine without a protected
// store.
#pragma once

#include "platform/token_vault/token_vault.h"

#include <QHash>

namespace qv {

class FakeTokenVault final : public TokenVault {
public:
    void read(const QString& name, Done done) override;
    void write(const QString& name, const QString& secret, Done done) override;
    void remove(const QString& name, Done done) override;

    // While false, every operation fails as unavailable and nothing is kept.
    void setAvailable(bool available) { m_available = available; }
    const QHash<QString, QString>& secrets() const { return m_secrets; }
    int writes() const { return m_writes; }

private:
    bool m_available = true;
    int m_writes = 0;
    QHash<QString, QString> m_secrets;
};

}  // namespace qv
