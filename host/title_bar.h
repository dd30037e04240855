// The title bar follows the system's app mode (Windows: the AppsUseLightTheme setting). Elsewhere
// the window system draws the title bar, and these calls do nothing.
#pragma once

#include <QByteArray>

#include "title_bar_mode.h"

class QWidget;

namespace qv {

// Reads the system's app mode and sets the window's title bar to match.
void applyTitleBarTheme(QWidget& window);

// True for the native messages that announce a change of colours or of the app mode.
bool isThemeChangeMessage(const QByteArray& eventType, void* message);

}  // namespace qv
