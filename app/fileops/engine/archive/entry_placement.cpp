// Placing archive entries under a target directory.
#include "engine/archive/entry_placement.h"

#include "engine/mirror/drive_safe_path.h"
#include "engine/platform/path.h"

namespace qz {

// Only the relative rule rewrites an absolute name, through driveSafePath, before it is joined to
// the target.
EntryPlacement placeEntry(std::string_view target, std::string_view name, PlacementRule rule, bool directory) {
    const bool absoluteName = path::isAbsolute(name);
    const std::string placed =
        rule == PlacementRule::relative && absoluteName ? driveSafePath(name) : std::string(name);
    EntryPlacement result;
    result.destination = path::normalize(path::join(target, placed));
    // Under the absolute rule an absolute name skips the containment check entirely.
    if (rule == PlacementRule::absolute && absoluteName) {
        result.allowed = true;
        return result;
    }
    const std::string root = path::normalize(target);
    // With target /t, the name "a/../.." normalises to "/", which lies outside and is refused. The
    // name "." gives /t itself, which is allowed only for a directory.
    result.allowed = path::isWithin(result.destination, root) || (directory && result.destination == root);
    return result;
}

}  // namespace qz
