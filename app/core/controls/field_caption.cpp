/*
 * Creates a field's caption label; a non-null parent owns it.
 */
#include "core/controls/field_caption.h"

#include <QLabel>

namespace qv {

QLabel* fieldCaption(const QString& text, QWidget* parent)
{
    auto* caption = new QLabel(text, parent);
    QFont font = caption->font();
    // Scales the label's inherited point size, for example 10 pt becomes 8.5 pt.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    caption->setFont(font);
    caption->setForegroundRole(QPalette::PlaceholderText);
    return caption;
}

}  // namespace qv
