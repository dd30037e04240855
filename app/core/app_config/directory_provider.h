// The platform's standard directories, behind an interface so tests and other roots can supply
// their own.
#pragma once

#include <QString>

#include <optional>

namespace qv {

class DirectoryProvider {
public:
    virtual ~DirectoryProvider() = default;
    // None when the platform has no such directory.
    virtual std::optional<QString> applicationSupportDir() const = 0;
    virtual std::optional<QString> documentsDir() const = 0;
    virtual std::optional<QString> downloadsDir() const = 0;
    virtual QString temporaryDir() const = 0;
};

// The user's directories as QStandardPaths reports them.
class StandardDirectoryProvider final : public DirectoryProvider {
public:
    std::optional<QString> applicationSupportDir() const override;
    std::optional<QString> documentsDir() const override;
    std::optional<QString> downloadsDir() const override;
    QString temporaryDir() const override;
};

}  // namespace qv
