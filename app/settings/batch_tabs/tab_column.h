// The column the batch, metadata and cronjob tabs lay their controls in: a spacer of 1 pixel on top,
// then the controls 10 pixels apart, with the rest of the height left free.
#pragma once

#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace qv {

inline constexpr int kTabControlGap = 10;

// Puts the column on `tab` and returns it; add the controls, then call finishTabColumn.
QVBoxLayout* makeTabColumn(QWidget& tab);
void finishTabColumn(QVBoxLayout& column);

class OutlinedTextField;

// Adds a multi-line field named `name` that starts with `text` and calls `onEdited` at each edit.
OutlinedTextField* addMultiLineField(QVBoxLayout& column, const QString& name, const QString& label,
                                     const QString& hint, const QString& text,
                                     std::function<void(const QString& text)> onEdited);

}  // namespace qv
