#include "win32/title_bar_theme.h"

#include <dwmapi.h>

#include <cwchar>

#include "title_bar_mode.h"

namespace qv {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE, named in the SDK only from Windows 11's headers on.
constexpr DWORD kImmersiveDarkMode = 20;

}  // namespace

std::optional<std::uint32_t> readAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

bool applyTitleBarMode(HWND window)
{
    const std::optional<bool> dark = titleBarDark(readAppsUseLightTheme());
    if (!dark)
        return true;
    const BOOL on = *dark ? TRUE : FALSE;
    return SUCCEEDED(DwmSetWindowAttribute(window, kImmersiveDarkMode, &on, sizeof(on)));
}

bool isThemeChangeMsg(const MSG& msg)
{
    if (msg.message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    // The app mode switch arrives as a setting change named "ImmersiveColorSet".
    return msg.message == WM_SETTINGCHANGE && msg.lParam != 0 &&
           std::wcscmp(reinterpret_cast<const wchar_t*>(msg.lParam), L"ImmersiveColorSet") == 0;
}

}  // namespace qv
