// The Material Icons code points of the Prefs tabs' buttons, with the standard icon each falls back to.
#pragma once

#include <QStyle>

namespace qv::inputIcons {

inline constexpr char32_t kClean = 0xE14C;     // clear
inline constexpr char32_t kCalendar = 0xE935;  // calendar_today
inline constexpr char32_t kClock = 0xE192;     // access_time
inline constexpr char32_t kAdd = 0xE145;       // add
inline constexpr char32_t kFolder = 0xE2C8;    // folder_open
inline constexpr char32_t kRemove = 0xE5C9;    // cancel
inline constexpr char32_t kApply = 0xE97A;     // account_tree
inline constexpr char32_t kHome = 0xE88A;      // home

}  // namespace qv::inputIcons
