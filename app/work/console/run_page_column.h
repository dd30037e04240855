// The column of a page that runs quick actions into the console: its app bar over its body, which a
// busy overlay covers while the page's runs work.
#pragma once

class QWidget;

namespace qv {

class ConsoleView;
class RunTracker;
class ShortcutBloc;
struct AppServices;

// Lays `page` out as `bar` over `body` (both become the page's) and returns the tracker of the
// page's runs, a child of `page`: its busy flag shows on the overlay over `body`, and it refreshes
// `console` when a run ends.
RunTracker* layOutRunPage(QWidget& page, QWidget* bar, QWidget* body, ShortcutBloc& bloc, ConsoleView& console,
                          const AppServices& services);

}  // namespace qv
