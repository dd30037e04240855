// The body of a Prefs tab: a scrolling column that starts with a spacer of 1 pixel and keeps its
// controls 10 pixels apart.
#pragma once

class QVBoxLayout;
class QWidget;

namespace qv {

// Fills `tab` with the scroll area and returns the column to add the controls to (a stretch follows
// them).
QVBoxLayout* makeTabColumn(QWidget& tab);

}  // namespace qv
