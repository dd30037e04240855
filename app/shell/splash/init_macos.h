// The Finder quick action "Quarvello": the packaged workflow archive unpacked into the user's
// Services folder when the workflow is not there yet.
#pragma once

#include <QString>

namespace qv {

class AssetInstaller;

// Unpacks the zip archive `archive` into `directory`, which is made when missing; entries that would
// leave it are not written. Returns "" on success, else the reason it failed. Blocks; call it from a
// worker thread.
QString extractZipInto(const QString& archive, const QString& directory);

// Writes whether the workflow exists and, when the resource directory holds its archive and the
// workflow is missing, unpacks the archive into "~/Library/Services" on a worker thread, the home
// directory taken from the installer's environment. Writes an entry when the unpacking has ended.
void initMacos(AssetInstaller& installer);

}  // namespace qv
