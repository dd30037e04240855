// Renders a widget to PNG files under the build folder's screens/ directory, once with the light and
// once with the dark palette, so a reviewer can look at every screen without a display.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace qv::testing {

// Writes screens/<name>-light.png and screens/<name>-dark.png, with the widget laid out at `size`
// (its current size when empty), and returns the two paths. A file that cannot be written fails the
// running test.
QStringList saveScreens(QWidget& widget, const QString& name, QSize size = {});

// The folder the screens go to.
QString screenDirectory();

}  // namespace qv::testing
