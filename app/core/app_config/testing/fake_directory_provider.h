// Directories below one root, for tests: support/, documents/, downloads/ and tmp/ (none of them
// created here). A test can take any of them away.
#pragma once

#include "core/app_config/directory_provider.h"

namespace qv {

class FakeDirectoryProvider final : public DirectoryProvider {
public:
    explicit FakeDirectoryProvider(const QString& root);

    std::optional<QString> applicationSupportDir() const override { return support; }
    std::optional<QString> documentsDir() const override { return documents; }
    std::optional<QString> downloadsDir() const override { return downloads; }
    QString temporaryDir() const override { return temporary; }

    std::optional<QString> support;
    std::optional<QString> documents;
    std::optional<QString> downloads;
    QString temporary;
};

}  // namespace qv
