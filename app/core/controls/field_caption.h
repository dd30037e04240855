// The caption of an input field: its text at 0.85 times the font's size, in the palette's
// placeholder colour.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace qv {

QLabel* fieldCaption(const QString& text, QWidget* parent = nullptr);

}  // namespace qv
