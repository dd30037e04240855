// The one-time set-up the splash starts: the packaged files extracted into the resource directory,
// then, on the desktop, the user bin directory put on PATH, the installed qz tool found, and the
// system's integration (the Explorer context-menu entry on Windows, the Finder quick action on
// macOS).
#pragma once

#include "online/tool_install/asset_extract.h"

#include <QStringList>

namespace qv {

class AssetInstaller;

// The packaged files, in the order they are extracted.
const QStringList& splashAssets();

// Writes "splash screen started", extracts the installer's assets and runs onAssetsExtracted with
// the result from the event loop, so the splash goes on at once.
void onSplashInit(AssetInstaller& installer);

// Writes "extractAssets, " and the records; on the desktop sets homeBinDir and toolPaths, then runs
// initWindows or initMacos when the configuration's OS is "windows" or "macos".
void onAssetsExtracted(AssetInstaller& installer, const QList<ExtractedAsset>& extracted);

}  // namespace qv
