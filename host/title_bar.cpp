#include "title_bar.h"

namespace qv {

std::optional<bool> titleBarDark(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

#ifndef _WIN32
void applyTitleBarTheme(QWidget&) {}

bool isThemeChangeMessage(const QByteArray&, void*)
{
    return false;
}
#endif

}  // namespace qv
