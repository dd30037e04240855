/*
 * Builds the agreement page's header: the rounded icon scaled for the screen over a centred,
 * word-wrapped description, in a column with no margins.
 */
#include "online/agreement/about_header.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kIconSize = 100;

}  // namespace

AboutHeader::AboutHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("aboutHeader"));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    // Scaled to 100 times the device pixel ratio and tagged with it, so at ratio 2 a 200 by 200
    // image draws sharply in the 100 by 100 label.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = QPixmap(QStringLiteral(":/assets/quarvello_icon_rounded_512x512.png"))
                         .scaled(QSize(kIconSize, kIconSize) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio);
    icon->setPixmap(pixmap);
    icon->setFixedSize(kIconSize, kIconSize);
    auto* text = new QLabel(QStringLiteral("Quarvello: A file searcher with glob patterns and file streams."), this);
    text->setObjectName(QStringLiteral("aboutText"));
    QFont font = text->font();
    // A pixel size, so the text height does not follow point-size scaling.
    font.setPixelSize(12);
    text->setFont(font);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(text);
}

}  // namespace qv
