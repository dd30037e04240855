// The title of a page's bar: its text at 1.4 times the font's size, named "pageTitle" (the name
// tests find it by).
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace qv {

QLabel* pageTitle(const QString& text, QWidget* parent = nullptr);

}  // namespace qv
