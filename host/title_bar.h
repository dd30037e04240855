// The title bar follows the system's app mode (Windows: the AppsUseLightTheme setting). Elsewhere
// the window system draws the title bar, and these calls do nothing.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

class QWidget;

namespace qv {

// Whether the title bar is dark for the stored AppsUseLightTheme value: dark for 0, light for any
// other value, and no decision (the system default stays) when the value could not be read.
std::optional<bool> titleBarDark(std::optional<std::uint32_t> appsUseLightTheme);

// Reads the system's app mode and sets the window's title bar to match.
void applyTitleBarTheme(QWidget& window);

// True for the native messages that announce a change of colours or of the app mode.
bool isThemeChangeMessage(const QByteArray& eventType, void* message);

}  // namespace qv
