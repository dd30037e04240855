// The application's one entry, called by the host once the window system runs.
#pragma once

#include <QStringList>

namespace qv {

struct PlatformServices;

// Starts the application with the program's arguments (after the program name; an argument that
// was not valid text is "" in its place) and the host's platform services, runs the event loop and
// returns the process's exit code: the loop's (0 once the window is closed), or 1 when start-up
// fails, after one line on standard error saying why.
int appMain(const QStringList& args, PlatformServices& services);

}  // namespace qv
