// The application's directories: the data directories (the box stores and resources) and the
// document directories (job files, job logs and the mirror, archive and unarchive targets), created
// with their missing parents when absent. Existing directories and their files are kept. The data
// directory and everything in it are for the user only (see owner_only.h). A directory's path is
// recorded only once it and every directory named with it exist, so a failed call changes nothing
// recorded.
#pragma once

#include "core/app_config/app_config.h"
#include "core/app_config/directory_provider.h"

#include <optional>

namespace qv {

// The folder the application adds below the platform's directories.
inline const QString kAppFolderName = QStringLiteral("Quarvello");

// Sets isDesktop, linuxSandbox (false), tempDir and downloadsDir, then the data directories below
// the application-support directory and the document directories below the documents directory.
// Throws std::runtime_error when the provider has no application-support or documents directory,
// std::filesystem::filesystem_error "Exists failed" when a directory's existence cannot be told,
// and the file system's error when one cannot be created.
void initAppDirs(AppConfig& config, const DirectoryProvider& directories, bool isDesktop);

// Records `directory` as dataBaseDir and creates `names` below it ("mdbfile" and "resource" are
// recorded too).
void initAppDataDir(AppConfig& config, const QString& directory, const QStringList& names);

// Records `directory` as documentsBaseDir and creates `names` below it ("jobfile" and "joblogs"
// are recorded too). Without `exists` the base is created when missing; with it true the base is
// taken as existing. Also used when a configuration moves the documents base.
void initAppDocumentDir(AppConfig& config, const QString& directory, const QStringList& names,
                        std::optional<bool> exists = std::nullopt);

}  // namespace qv
