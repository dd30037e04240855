// Makes the one quick-actions state holder from the configuration file "Quarvello.yaml" in the
// documents base: its define may move the documents base (qz_target_dir) and set HOME for the run.
#pragma once

#include "core/context/app_variables.h"
#include "work/quick_actions/shortcut_bloc.h"

#include <memory>

namespace qv {

class AppLogger;
struct AppConfig;

inline constexpr char kConfigFileName[] = "Quarvello.yaml";

// An unreadable or invalid file, or a qz_target_dir whose directories cannot be made, goes to the
// log and leaves the default configuration under the temporary directory.
std::unique_ptr<ShortcutBloc> createShortcutBloc(AppConfig& config, AppLogger& logger, AppVariables& variables,
                                                 ConsoleHandle console, StateObserver* observer = nullptr);

}  // namespace qv
