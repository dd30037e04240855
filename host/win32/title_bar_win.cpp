// The Windows title bar of the host window: the theme is applied when the window is created and
// again when the system announces a colour or setting change.
#include "title_bar.h"

#include <QWidget>

#include "win32/title_bar_theme.h"

namespace qv {

void applyTitleBarTheme(QWidget& window)
{
    // winId() creates the native window when it does not exist yet.
    applyTitleBarMode(reinterpret_cast<HWND>(window.winId()));
}

bool isThemeChangeMessage(const QByteArray& eventType, void* message)
{
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    return isThemeChangeMsg(*static_cast<const MSG*>(message));
}

}  // namespace qv
