/*
 * Adapts the engine's owner-only calls, which report an error code, to the application's paths:
 * restrictToOwner and makeOwnerOnlyFile turn a clear code into true, and makeOwnerOnlyDirectory
 * throws on a set one.
 */
#include "core/app_config/owner_only.h"

#include "core/app_config/native_path.h"
#include "engine/platform/owner_only.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace qv {

bool restrictToOwner(const QString& path)
{
    return !qz::restrictToOwner(nativePath(path));
}

void restrictTreeToOwner(const QString& root)
{
    if (!QFileInfo::exists(root))
        return;
    restrictToOwner(root);
    QDirIterator entries(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    // The result of each entry is ignored, so one path that cannot be changed does not stop the
    // rest of the tree.
    while (entries.hasNext())
        restrictToOwner(entries.next());
}

void makeOwnerOnlyDirectory(const QString& directory)
{
    const std::filesystem::path native = nativePath(directory);
    std::filesystem::create_directories(native);
    if (const std::error_code error = qz::restrictToOwner(native))
        throw std::filesystem::filesystem_error("cannot restrict the folder to its owner", native, error);
}

bool makeOwnerOnlyFile(const QString& path)
{
    return !qz::createOwnerOnlyFile(nativePath(path));
}

}  // namespace qv
