// The quick actions' configuration when the user's configuration file cannot be read.
#pragma once

#include <string_view>

#include "engine/config/config_record.h"

namespace qv {

// The default record with the mirror, archive and unarchive targets and the job log directory
// under `base` (a leading "~" read as `home`): <base>/mirror, <base>/archive, <base>/unarchive and
// <base>/joblogs, joined with the platform's separator. Its os is empty.
qz::ConfigRecord defaultShortcutConfig(std::string_view base, std::string_view home);

}  // namespace qv
