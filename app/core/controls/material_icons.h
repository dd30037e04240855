// The Material Icons code points the pages draw (glyphIcon), named after the font's own names.
#pragma once

namespace qv::materialIcon {

inline constexpr char32_t accessTime = 0xe192;
inline constexpr char32_t accountTree = 0xe97a;
inline constexpr char32_t add = 0xe145;
inline constexpr char32_t apps = 0xe5c3;
inline constexpr char32_t arrowBack = 0xe5c4;
inline constexpr char32_t attachFile = 0xe226;
inline constexpr char32_t bolt = 0xea0b;
inline constexpr char32_t calendarToday = 0xe935;
inline constexpr char32_t cancel = 0xe5c9;
inline constexpr char32_t clear = 0xe14c;
inline constexpr char32_t contentCopy = 0xe14d;
inline constexpr char32_t contentPaste = 0xe14f;
inline constexpr char32_t delete_ = 0xe872;
inline constexpr char32_t folderOpen = 0xe2c8;
inline constexpr char32_t help = 0xe887;
inline constexpr char32_t home = 0xe88a;
inline constexpr char32_t launch = 0xe895;
inline constexpr char32_t mobileOff = 0xe201;
inline constexpr char32_t moreVert = 0xe5d4;
inline constexpr char32_t playArrow = 0xe037;
inline constexpr char32_t save = 0xe161;
inline constexpr char32_t schedule = 0xe8b5;
inline constexpr char32_t settings = 0xe8b8;
inline constexpr char32_t visibility = 0xe8f4;
inline constexpr char32_t visibilityOff = 0xe8f5;

// Beyond the font's range: the Monitor page's log viewer entry asks for it, and glyphIcon draws the
// entry's standard-icon fallback.
inline constexpr char32_t logViewer = 0xf0537;

}  // namespace qv::materialIcon
