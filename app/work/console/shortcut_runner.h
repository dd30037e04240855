// The runner of the quick actions' runs: one for the window, owned by the state holder, so a run a
// page started goes on when that page is left, and is waited for only when the window closes.
#pragma once

#include "work/shortcut/action_runner.h"

namespace qv {

class ShortcutBloc;

// The state holder's runner, made on first use.
ActionRunner& shortcutRunner(ShortcutBloc& bloc);

}  // namespace qv
