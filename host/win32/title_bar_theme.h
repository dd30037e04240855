// The Windows title bar's theme through the Windows API alone: the current user's app mode read from
// the registry, the dark mode set through DWM, and the messages that announce a change.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace qv {

// The AppsUseLightTheme value of the current user; none when it is missing or not a number.
std::optional<std::uint32_t> readAppsUseLightTheme();

// Sets the title bar of `window` dark or light after the app mode; leaves it alone when the mode
// cannot be read. False when the mode was read but DWM refused it.
bool applyTitleBarMode(HWND window);

// True for WM_DWMCOLORIZATIONCOLORCHANGED and for WM_SETTINGCHANGE naming "ImmersiveColorSet".
bool isThemeChangeMsg(const MSG& msg);

}  // namespace qv
