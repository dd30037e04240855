// The one-time set-up the splash starts: the packaged files extracted into the resource directory,
// then, on the desktop, the user bin directory put on PATH and the installed qz tool found.
#pragma once

#include "core/context/app_services.h"
#include "online/tool_install/asset_extract.h"

#include <QStringList>

namespace qv {

// The packaged files, in the order they are extracted.
const QStringList& splashAssets();

// Writes "splash screen started", extracts the assets and runs onAssetsExtracted with the result
// from the event loop, so the splash goes on at once.
void onSplashInit(const AppServices& services);

// Writes "extractAssets, " and the records; on the desktop sets homeBinDir and toolPaths.
void onAssetsExtracted(const AppServices& services, const QList<ExtractedAsset>& extracted);

}  // namespace qv
