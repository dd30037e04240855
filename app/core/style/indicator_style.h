// The marks of check boxes and radio buttons. Fusion outlines them with a shade of the window
// colour, which a dark palette makes all but invisible; this style draws them from the palette's
// text and highlight colours instead, so that in either palette the outline stands out from the
// window and the base by at least 3:1 and the check mark from its box by at least 4.5:1.
#pragma once

#include <QColor>
#include <QProxyStyle>

namespace qv {

// The colours of one indicator: its outline, its inside and its mark (check, dash or dot).
struct IndicatorColours {
    QColor outline;
    QColor fill;
    QColor mark;
};

// An unchecked indicator is outlined in a blend of text and base on the base colour; a checked or
// partly checked one is filled with the highlight and marked in the highlighted text colour. A
// disabled one takes the disabled text colour for outline and fill.
IndicatorColours indicatorColours(const QPalette& palette, bool on, bool enabled);

// Fusion with the indicators above.
class IndicatorStyle final : public QProxyStyle {
    Q_OBJECT
public:
    IndicatorStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace qv
