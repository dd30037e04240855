// The hand-over of a work page's configuration record to the Prefs page: the page opens the editor
// with its record, and adopts the edited copy it gets back when that copy is for this system. An
// adopted record that names a target directory becomes the quick actions' record, and one that
// defines HOME moves the application's home directory.
#pragma once

#include "core/context/app_variables.h"
#include "settings/prefs/open_prefs_page.h"
#include "work/quick_actions/run_request.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace qv {

class AppLogger;
class ShortcutBloc;
struct AppContext;

// Shows the Prefs page with (a working copy of) `record` and calls `done` once when it is left, with
// the edited record or none.
using PrefsOpener = std::function<void(const qz::ConfigRecord& record, PrefsResult done)>;

// The application's opener: the Prefs page pushed over the current page.
PrefsOpener prefsPageOpener(const AppContext& context);

// Opens the Prefs page with `record` through `opener`. When a record comes back while `page` is
// still there: an empty os becomes `pageOs`; a record whose os is not exactly `pageOs` is refused
// with the logged error "invalid os: <os>."; any other is handed to `adopt`.
void openPrefsFor(QWidget& page, const PrefsOpener& opener, const qz::ConfigRecord& record, const QString& pageOs,
                  AppLogger& logger, std::function<void(qz::ConfigRecord adopted)> adopt);

// When `record` defines a non-empty qz_target_dir: the directory, resolved, becomes the holder's
// work directory and the holder's request is copied with `record`, so later events check and
// change it. Returns the directory, none when the record names none.
std::optional<std::string> applyTargetDirRule(ShortcutBloc& bloc, const ConfigHandle& record,
                                              const AppVariables& variables);

// When `record` defines a non-empty HOME, the application's HOME becomes that value as it stands.
void applyHomeRule(const qz::ConfigRecord& record, AppVariables& variables);

}  // namespace qv
