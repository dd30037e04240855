// Icons drawn from the Material Icons font by code point, in the palette's text colour at the time
// they are painted, so they follow the light and the dark palette.
#pragma once

#include <QIcon>
#include <QStyle>
#include <QWidget>

class QToolButton;

namespace qv {

// The glyph `codePoint` of the Material Icons font; Qt's standard icon `fallback` when the font is
// not installed or lacks the glyph.
QIcon glyphIcon(char32_t codePoint, QStyle::StandardPixmap fallback = QStyle::SP_FileIcon);

// An app bar's icon button: the glyph at 24 logical pixels, raised only under the pointer, with its
// tooltip and the object name tests find it by.
QToolButton* glyphToolButton(const QString& name, char32_t codePoint, const QString& tooltip,
                             QStyle::StandardPixmap fallback, QWidget* parent = nullptr);

// Shows an icon at a fixed size, painted anew each time so that it takes the current palette.
class IconView final : public QWidget {
    Q_OBJECT
public:
    IconView(QIcon icon, int size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
};

}  // namespace qv
