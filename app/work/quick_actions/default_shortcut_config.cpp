// The default quick-action configuration.
#include "work/quick_actions/default_shortcut_config.h"

#include "engine/platform/home_path.h"
#include "engine/platform/path.h"

namespace qv {

qz::ConfigRecord defaultShortcutConfig(std::string_view base, std::string_view home)
{
    // For example, base "~/docs" with home "/h" roots every target at "/h/docs".
    const std::string root = base.starts_with('~') ? qz::expandHomePrefix(base, home) : std::string(base);
    qz::ConfigRecord record;
    record.mirror.target = qz::path::join(root, "mirror");
    record.archive.target = qz::path::join(root, "archive");
    record.unarchive.target = qz::path::join(root, "unarchive");
    // The job section is the engine's default, with only its log directory set here.
    record.job = qz::defaultJobSection(qz::path::join(root, "joblogs"));
    return record;
}

}  // namespace qv
