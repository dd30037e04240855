// The Windows title bar: dark or light after the AppsUseLightTheme setting of the current user,
// applied when the window is created and again when the system announces a colour or setting change.
#include "title_bar.h"

#include <QWidget>

#include <windows.h>

#include <dwmapi.h>

#include <cwchar>

namespace qv {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE, named in the SDK only from Windows 11's headers on.
constexpr DWORD kImmersiveDarkMode = 20;

std::optional<std::uint32_t> readAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                                        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

}  // namespace

void applyTitleBarTheme(QWidget& window)
{
    const std::optional<bool> dark = titleBarDark(readAppsUseLightTheme());
    if (!dark)
        return;
    const BOOL on = *dark ? TRUE : FALSE;
    // winId() creates the native window when it does not exist yet.
    DwmSetWindowAttribute(reinterpret_cast<HWND>(window.winId()), kImmersiveDarkMode, &on, sizeof(on));
}

bool isThemeChangeMessage(const QByteArray& eventType, void* message)
{
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    // The app mode switch arrives as a setting change named "ImmersiveColorSet".
    return msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
           std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"ImmersiveColorSet") == 0;
}

}  // namespace qv
