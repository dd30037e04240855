// Renders a widget to PNG files under the build folder's screens/ directory with the light and the
// dark palette, in English and in Chinese, so a reviewer can look at every screen without a display.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace qv::testing {

// Writes screens/<name>-light.png and screens/<name>-dark.png as the widget is, then
// screens/<name>-zh-light.png and screens/<name>-zh-dark.png with the locale zh_CN, and returns the
// four paths. The widget is laid out at `size` (its current size when empty). For the Chinese
// screens the locale is set on the widget and on each widget below it that has a locale of its own,
// so the pages retranslate as on a change of language; each locale is put back afterwards. A file
// that cannot be written fails the running test.
QStringList saveScreens(QWidget& widget, const QString& name, QSize size = {});

// The folder the screens go to.
QString screenDirectory();

}  // namespace qv::testing
