// How a page opens the Prefs page or the YAML preview over itself. The Prefs page's result reaches
// the router as a QVariant holding a qz::ConfigRecord, a metatype registered here; openPrefsPage
// unwraps it, so openers receive the edited copy, or nothing when the page went without one.
#pragma once

#include "core/router/app_router.h"
#include "engine/config/config_record.h"

#include <QMetaType>

#include <functional>
#include <optional>

Q_DECLARE_METATYPE(qz::ConfigRecord)

namespace qv {

struct AppContext;

using PrefsResult = std::function<void(const std::optional<qz::ConfigRecord>& edited)>;

// Opens the Prefs page on a working copy of `record`; when the user leaves it, `onResult` gets the
// edited copy, which the opener adopts (or not). The opener's `record` is never changed.
void openPrefsPage(const AppContext& context, const qz::ConfigRecord& record, PrefsResult onResult);

// Opens the YAML preview of `yaml`; `onResult` gets what the page hands back on leaving (none).
void openYamlPreviewPage(const AppContext& context, const QString& yaml, AppRouter::ResultCallback onResult = {});

}  // namespace qv
