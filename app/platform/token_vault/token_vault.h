// The token vault: keeps a secret under a name with the operating system's per-user protection, so
// it is never stored in the clear and never with a key built into the program. Where the system has
// no such service (a headless machine without a Secret Service), it fails closed: nothing is kept.
//
// Every operation answers through its callback on the calling thread, possibly before it returns;
// operations run in the order they were started.
#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace qv {

struct VaultResult {
    enum class Status {
        ok,
        notFound,     // nothing is kept under the name
        unavailable,  // the system offers no protected store here
        failed,       // the store refused or failed
    };
    Status status = Status::failed;
    QString secret;  // the secret read, for a successful read
    QString error;   // what went wrong; never holds the secret
};

class TokenVault {
public:
    using Done = std::function<void(const VaultResult& result)>;
    virtual ~TokenVault() = default;

    virtual void read(const QString& name, Done done) = 0;
    virtual void write(const QString& name, const QString& secret, Done done) = 0;
    // Removing a name that holds nothing succeeds.
    virtual void remove(const QString& name, Done done) = 0;
};

// The vault of the system this program runs on; `service` names the application's secrets.
std::unique_ptr<TokenVault> createSystemTokenVault(const QString& service);

}  // namespace qv
