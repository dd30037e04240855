/*
 * Stacks a page's app bar over its body wrapped in a busy overlay, and hands that overlay to a new
 * RunTracker parented to the page.
 */
#include "work/console/run_page_column.h"

#include "online/page_host/context/app_services.h"
#include "core/controls/busy_overlay.h"
#include "work/console/run_tracker.h"

#include <QVBoxLayout>

namespace qv {

RunTracker* layOutRunPage(QWidget& page, QWidget* bar, QWidget* body, ShortcutBloc& bloc, ConsoleView& console,
                          const AppServices& services)
{
    auto* overlay = new BusyOverlay(body, false, services.clock, services.timers);
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // Stretch 1: the overlay, and the body inside it, take all the height the bar leaves.
    layout->addWidget(overlay, 1);
    return new RunTracker(*overlay, bloc, console, &page);
}

}  // namespace qv
