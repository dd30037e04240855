// The running instance's handling of a second start's arguments: brings the window up and turns
// --action and --source into a quick-action event marked as coming from the command line. Every
// step it reaches writes its trace to the debug console; a failed check ends it silently.
#pragma once

#include <QString>
#include <QStringList>

#include "engine/results/enums.h"

#include <functional>
#include <string>
#include <vector>

namespace qv {

class ShortcutBloc;
class WindowManager;

class CmdProcessor {
public:
    using DebugLine = std::function<void(const QString& line)>;
    // The quick actions' state holder of the page shown now; null before the first page is built.
    using CurrentShortcutBloc = std::function<ShortcutBloc*()>;
    // The actions the user has switched on (the plugins page's); every action when not given.
    using EnabledActions = std::function<std::vector<qz::PathAction>()>;

    // The console line of a request whose action the user has switched off: nothing runs, and the
    // second start still ends as handed over.
    static QString switchedOffLine(const QString& action);

    CmdProcessor(WindowManager& window, CurrentShortcutBloc currentBloc, DebugLine debugLine,
                 EnabledActions enabledActions = {});

    // The single-instance channel's callback.
    void onSecondWindow(const QStringList& args);
    void process(const QStringList& args);

private:
    WindowManager& m_window;
    CurrentShortcutBloc m_currentBloc;
    DebugLine m_debugLine;
    EnabledActions m_enabledActions;
};

// The sources of a --source text: split at each "\r\n" when it holds one, otherwise at each "\n";
// empty parts are dropped (an empty source would run the action on the working directory).
std::vector<std::string> splitSources(const QString& source);

}  // namespace qv
