// The light and the dark palette of the application, both over the Fusion style with its check
// boxes and radio buttons drawn from the palette (IndicatorStyle).
#pragma once

#include <QPalette>

class QApplication;

namespace qv {

enum class PaletteMode { light, dark };

QPalette lightPalette();
QPalette darkPalette();
QPalette paletteFor(PaletteMode mode);

// Sets the style (Fusion with IndicatorStyle's marks) and the palette of `mode` on the application.
void applyPalette(QApplication& app, PaletteMode mode);

}  // namespace qv
