/*
 * glyphIcon checks that the icon font is installed and holds the code point. If so, it wraps the
 * character in an icon engine that draws it as text; if not, it uses the style's standard icon.
 * The engine reads the application palette each time it paints, and pixmap() renders through
 * paint(). IconView draws its icon at every paint event, using the disabled mode while the widget
 * is disabled.
 */
#include "core/controls/glyph_icon.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIconEngine>
#include <QPainter>
#include <QToolButton>

namespace qv {

namespace {

const QString kIconFamily = QStringLiteral("Material Icons");

class GlyphIconEngine final : public QIconEngine {
public:
    explicit GlyphIconEngine(QString glyph) : m_glyph(std::move(glyph)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        QFont font(kIconFamily);
        // The pixel size is the shorter side, so the glyph fits a square; a 24×20 rect gives 20
        // px.
        font.setPixelSize(std::min(rect.width(), rect.height()));
        const QPalette palette = QApplication::palette();
        painter->save();
        painter->setFont(font);
        painter->setPen(
            palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText));
        painter->drawText(rect, Qt::AlignCenter, m_glyph);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap's contents are undefined, so it is cleared to transparent before the glyph
        // is drawn.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    // QIcon copies its engine through clone(), and the glyph is all the copy needs.
    QIconEngine* clone() const override { return new GlyphIconEngine(m_glyph); }

private:
    QString m_glyph;
};

bool fontHasGlyph(char32_t codePoint)
{
    // The family is checked first: a QFont naming a family that is not installed falls back to
    // another font, and inFontUcs4 would then answer for that font.
    if (!QFontDatabase::families().contains(kIconFamily))
        return false;
    return QFontMetrics(QFont(kIconFamily)).inFontUcs4(codePoint);
}

}  // namespace

IconView::IconView(QIcon icon, int size, QWidget* parent) : QWidget(parent), m_icon(std::move(icon))
{
    setFixedSize(size, size);
}

void IconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_icon.paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

QIcon glyphIcon(char32_t codePoint, QStyle::StandardPixmap fallback)
{
    if (!fontHasGlyph(codePoint))
        return QApplication::style()->standardIcon(fallback);
    // The QIcon takes ownership of the engine.
    return QIcon(new GlyphIconEngine(QString::fromUcs4(&codePoint, 1)));
}

QToolButton* glyphToolButton(const QString& name, char32_t codePoint, const QString& tooltip,
                             QStyle::StandardPixmap fallback, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(glyphIcon(codePoint, fallback));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    return button;
}

}  // namespace qv
