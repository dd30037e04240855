/*
 * Makes a page's title label, its font scaled by 1.4: 10 points becomes 14.
 */
#include "core/controls/page_title.h"

#include <QLabel>

namespace qv {

QLabel* pageTitle(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("pageTitle"));
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title->setFont(font);
    return title;
}

}  // namespace qv
