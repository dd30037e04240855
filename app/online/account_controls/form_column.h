// The column an account form is laid out in: its fields and buttons from the top, 16 apart.
#pragma once

#include <QString>

#include <initializer_list>

class QPushButton;
class QWidget;

namespace qv {

QWidget* formColumn(std::initializer_list<QWidget*> rows);
// A form's button, found by tests under `name`.
QPushButton* formButton(const QString& text, const char* name);

}  // namespace qv
