/*
 * Maps widths to breakpoint names and design widths, and provides a frame that centres its content
 * at a capped width over grey.
 */
#include "core/router/app_frame.h"

#include "core/style/colours.h"

#include <QPainter>

namespace qv {

QString breakpointFor(int width)
{
    if (width <= 768)
        return QStringLiteral("MOBILE");
    if (width <= 1024)
        return QStringLiteral("TABLET");
    if (width <= 1280)
        return QStringLiteral("DESKTOP");
    return QStringLiteral("HD");
}

int logicalWidthFor(int realWidth, bool isDesktop)
{
    // On the desktop a narrow window is designed at 768; elsewhere the real width stays. For
    // example, 500 stays 500 off the desktop and becomes 768 on it.
    if (realWidth <= 768)
        return isDesktop ? 768 : realWidth;
    if (realWidth <= 1024)
        return 1024;
    if (realWidth <= 1280)
        return 1280;
    return realWidth;
}

AppFrame::AppFrame(QWidget* content, bool isDesktop, QWidget* parent)
    : QWidget(parent), m_content(content), m_isDesktop(isDesktop)
{
    setObjectName(QStringLiteral("appFrame"));
    m_content->setParent(this);
    m_content->setAutoFillBackground(true);
}

void AppFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = std::min(this->width(), maxWidth());
    // The content gets the smaller of frame width and cap, centred horizontally: a 1600-wide
    // desktop frame places 1280 at x 160.
    m_content->setGeometry((this->width() - width) / 2, 0, width, height());
}

void AppFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole frame is painted grey, but the content fills its own background, so grey shows
    // only beside it.
    painter.fillRect(rect(), kGrey);
}

}  // namespace qv
