// Where an archive entry lands under a target directory, and whether it may be written there.
#pragma once

#include <string>
#include <string_view>

namespace qz {

struct EntryPlacement {
    std::string destination;  // the target joined with the entry's name, normalised
    bool allowed = false;     // false: the entry would leave the target and is not written
};

// How names are placed.
enum class PlacementRule {
    // Absolute names go under the target through driveSafePath; nothing may leave the target.
    relative,
    // Absolute names stand for themselves; relative names may not climb out of the target.
    absolute,
    // Every name is joined to the target; nothing may leave it.
    contained,
};

// The destination of the entry `name` under `target`. A directory entry may name the target
// itself (a "./" entry); a file never can.
EntryPlacement placeEntry(std::string_view target, std::string_view name, PlacementRule rule, bool directory);

}  // namespace qz
