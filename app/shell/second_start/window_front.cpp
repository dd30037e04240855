/*
 * Brings a window to the front in a fixed order: once the window manager reports it ready to show,
 * it leaves full screen, unmaximises, restores, runs the caller's set-up, then shows, focuses and
 * reports back.
 */
#include "shell/second_start/window_front.h"

#include "core/base/uncaught.h"
#include "platform/window_manager/window_manager.h"

namespace qv {

void showAndFocusWindow(WindowManager& window)
{
    if (window.isMinimized())
        window.restore();
    window.show();
    window.focus();
}

void bringWindowUp(WindowManager& window, std::function<void(WindowManager&)> setUp, std::function<void()> shown)
{
    // The window is captured by reference, so it must outlive this ready-to-show callback; the two
    // callables are moved into it.
    window.whenReadyToShow([&window, setUp = std::move(setUp), shown = std::move(shown)] {
        guarded(QStringLiteral("bringWindowUp"), [&] {
            if (window.isFullScreen())
                window.setFullScreen(false);
            if (window.isMaximized())
                window.unmaximize();
            if (window.isMinimized())
                window.restore();
            if (setUp)
                setUp(window);
            showAndFocusWindow(window);
            if (shown)
                shown();
        });
    });
}

}  // namespace qv
