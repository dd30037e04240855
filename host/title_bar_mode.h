// The title bar's mode after the system's app mode setting (Windows: AppsUseLightTheme).
#pragma once

#include <cstdint>
#include <optional>

namespace qv {

// Whether the title bar is dark for the stored AppsUseLightTheme value: dark for 0, light for any
// other value, and no decision (the system default stays) when the value could not be read.
std::optional<bool> titleBarDark(std::optional<std::uint32_t> appsUseLightTheme);

}  // namespace qv
