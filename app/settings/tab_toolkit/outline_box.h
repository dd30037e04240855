// The frame the Prefs tabs draw around a group of inputs: a grey border with rounded corners and an
// inner margin, painted from the palette so it follows the light and the dark theme.
#pragma once

#include <QFrame>

namespace qv {

class OutlineBox final : public QFrame {
    Q_OBJECT
public:
    // `radius` rounds the corners; the layout set on the box keeps `margin` inside the border.
    explicit OutlineBox(QWidget* parent = nullptr, int radius = 4, int margin = 8);

    int margin() const { return m_margin; }
    // Fills the inside with the palette's base colour, as behind a text line.
    void setFilled(bool filled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
    int m_margin;
    bool m_filled = false;
};

}  // namespace qv
