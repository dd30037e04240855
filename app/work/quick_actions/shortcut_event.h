// The events of the quick actions' state holder: one kind per file action, each with the source
// paths, an optional configuration file for this event only, and whether a second start of the
// program sent it.
#pragma once

#include <QString>

#include <string>
#include <vector>

#include "engine/results/enums.h"

namespace qv {

struct ShortcutEvent {
    qz::PathAction action = qz::PathAction::idle;
    std::vector<std::string> sources;
    std::string configPath;  // a YAML file read for this event only; "" uses the holder's record
    bool fromCommandLine = false;

    bool operator==(const ShortcutEvent&) const = default;
};

// The event kind of one action; the kind fixes the action.
template <qz::PathAction Action>
struct ShortcutActionEvent : ShortcutEvent {
    explicit ShortcutActionEvent(std::vector<std::string> paths, std::string file = {}, bool fromSecondStart = false)
        : ShortcutEvent{Action, std::move(paths), std::move(file), fromSecondStart}
    {
    }
};

using ShortcutIdleEvent = ShortcutActionEvent<qz::PathAction::idle>;
using ShortcutListEvent = ShortcutActionEvent<qz::PathAction::list>;
using ShortcutSearchEvent = ShortcutActionEvent<qz::PathAction::search>;
using ShortcutFdupsEvent = ShortcutActionEvent<qz::PathAction::fdups>;
using ShortcutUnarchiveEvent = ShortcutActionEvent<qz::PathAction::unarchive>;
using ShortcutArchiveEvent = ShortcutActionEvent<qz::PathAction::archive>;
using ShortcutMirrorEvent = ShortcutActionEvent<qz::PathAction::mirror>;
using ShortcutRmdirEvent = ShortcutActionEvent<qz::PathAction::rmdir>;
using ShortcutCleanEvent = ShortcutActionEvent<qz::PathAction::clean>;
using ShortcutWipeEvent = ShortcutActionEvent<qz::PathAction::wipe>;
using ShortcutDecompressEvent = ShortcutActionEvent<qz::PathAction::decompress>;
using ShortcutCompressEvent = ShortcutActionEvent<qz::PathAction::compress>;

// The event of the kind that `action` names, for senders that hold an action value.
ShortcutEvent shortcutEventFor(qz::PathAction action, std::vector<std::string> sources, std::string configPath = {},
                               bool fromCommandLine = false);

// For the state observer: the kind, the sources, the configuration file and the origin.
QString describeEvent(const ShortcutEvent& event);

}  // namespace qv
