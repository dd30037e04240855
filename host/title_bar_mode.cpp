/*
 * Maps the stored app mode value to a dark, light or undecided title bar.
 */
#include "title_bar_mode.h"

namespace qv {

std::optional<bool> titleBarDark(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

}  // namespace qv
