// Copies packaged files (Qt resources under ":/assets/...") into a directory on disk, keeping any
// file already there.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

struct ExtractedAsset {
    QString path;   // the file on disk, "" on failure
    QString error;  // "" on success
    bool operator==(const ExtractedAsset&) const = default;
};

// Writes the asset `key` ("assets/windows_shortcut_template/install.reg") to `directory` under its
// last path component, unless a file exists there.
ExtractedAsset extractAsset(const QString& key, const QString& directory);

// extractAsset for each key in order.
QList<ExtractedAsset> extractAssetList(const QStringList& keys, const QString& directory);

}  // namespace qv
