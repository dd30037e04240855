// The items of a list as a field of many lines shows them, one item a line.
#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// The lines of a field's text: split at CR LF, LF or CR; a line end at the very end adds no empty
// line, an empty line inside stays an empty item, and an empty text gives no items.
QStringList fieldLines(const QString& text);

}  // namespace qv
