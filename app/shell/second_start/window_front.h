// Bringing the main window up: the ready-to-show sequence (leave full screen, unmaximise, restore)
// and showing and focusing it.
#pragma once

#include <functional>

namespace qv {

class WindowManager;

// Restores the window when it is minimised, shows it and gives it the focus.
void showAndFocusWindow(WindowManager& window);

// Once the window is ready to show: leaves full screen, unmaximises and restores it, runs `setUp`
// (may be empty), then shows and focuses it and calls `shown` (may be empty). Returns at once.
void bringWindowUp(WindowManager& window, std::function<void(WindowManager&)> setUp = {},
                   std::function<void()> shown = {});

}  // namespace qv
