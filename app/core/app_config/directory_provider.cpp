/*
 * Wraps QStandardPaths so that an empty writable location reads as none and every path uses the
 * platform's separators.
 */
#include "core/app_config/directory_provider.h"

#include <QDir>
#include <QStandardPaths>

namespace qv {

namespace {

std::optional<QString> location(QStandardPaths::StandardLocation type)
{
    const QString path = QStandardPaths::writableLocation(type);
    if (path.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(path);
}

}  // namespace

std::optional<QString> StandardDirectoryProvider::applicationSupportDir() const
{
    // The per-user data directory itself; the application adds its own folder below it.
    return location(QStandardPaths::GenericDataLocation);
}

std::optional<QString> StandardDirectoryProvider::documentsDir() const
{
    return location(QStandardPaths::DocumentsLocation);
}

std::optional<QString> StandardDirectoryProvider::downloadsDir() const
{
    return location(QStandardPaths::DownloadLocation);
}

QString StandardDirectoryProvider::temporaryDir() const
{
    // The temporary directory is never none: when the standard location is empty, QDir::tempPath
    // is used instead, also with native separators.
    return location(QStandardPaths::TempLocation).value_or(QDir::toNativeSeparators(QDir::tempPath()));
}

}  // namespace qv
