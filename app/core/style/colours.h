// Named colours the pages paint with outside the palettes.
#pragma once

#include <QColor>
#include <QPalette>

namespace qv {

// The material grey (#9E9E9E): the splash page's backdrop and the bands beside the window's content.
inline constexpr QColor kGrey(0x9e, 0x9e, 0x9e);

// Its dark shade (#424242), for the splash page under a dark palette.
inline constexpr QColor kDarkGrey(0x42, 0x42, 0x42);

// The splash page's grey in the theme of `palette`: the dark shade when its window is dark.
inline QColor themedGrey(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128 ? kDarkGrey : kGrey;
}

}  // namespace qv
