/*
 * Copies a Qt resource into a directory under the last segment of its key, and keeps any file
 * already at that name. extractAssetList does this for each key in turn and returns one result per
 * key, in the keys' order, failures included.
 */
#include "online/tool_install/asset_extract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qv {

ExtractedAsset extractAsset(const QString& key, const QString& directory)
{
    // "assets/windows_shortcut_template/install.reg" lands as "install.reg". Two keys with the
    // same last segment share one target, so only the first is written.
    const QString target = QDir(directory).filePath(key.section(QLatin1Char('/'), -1));
    // An existing file counts as success without its contents being compared.
    if (QFileInfo::exists(target))
        return {target, {}};
    QFile source(QStringLiteral(":/") + key);
    if (!source.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("cannot read asset %1: %2").arg(key, source.errorString())};
    const QByteArray bytes = source.readAll();
    // The resource folder is part of the application's data, which is for the user only.
    QSaveFile file(target);
    // QSaveFile replaces the target only on commit, so a failure at any step leaves no partial
    // file under the target name.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.commit())
        return {{}, QStringLiteral("cannot write %1: %2").arg(target, file.errorString())};
    return {target, {}};
}

QList<ExtractedAsset> extractAssetList(const QStringList& keys, const QString& directory)
{
    QList<ExtractedAsset> results;
    for (const QString& key : keys)
        results.append(extractAsset(key, directory));
    return results;
}

}  // namespace qv
