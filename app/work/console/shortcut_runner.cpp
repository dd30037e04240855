#include "work/console/shortcut_runner.h"

#include "work/shortcut/shortcut_bloc.h"

namespace qv {

ActionRunner& shortcutRunner(ShortcutBloc& bloc)
{
    if (auto* runner = bloc.findChild<ActionRunner*>(QString(), Qt::FindDirectChildrenOnly))
        return *runner;
    // A child of the holder: deleted with it, after its last run has ended.
    return *new ActionRunner(qz::runPathAction, &bloc);
}

}  // namespace qv
