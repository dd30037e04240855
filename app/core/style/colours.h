// Named colours the pages paint with outside the palettes.
#pragma once

#include <QColor>

namespace qv {

// The material grey (#9E9E9E): the splash page's backdrop and the bands beside the window's content.
inline constexpr QColor kGrey(0x9e, 0x9e, 0x9e);

}  // namespace qv
