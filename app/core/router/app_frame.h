// The frame around every page: the width breakpoints, a width limit with grey space beside the page,
// and the error alerts of the log. Pages are laid out at scale 1 in the limited width.
#pragma once

#include <QString>
#include <QWidget>

namespace qv {

inline constexpr int kDesktopMaxWidth = 1280;
inline constexpr int kMobileMaxWidth = 768;

// "MOBILE" (0-768), "TABLET" (769-1024), "DESKTOP" (1025-1280) or "HD" (above).
QString breakpointFor(int width);

// The width a page is designed for at a real width: on the desktop up to 768 counts as 768, up to
// 1024 as 1024, up to 1280 as 1280, larger as itself; elsewhere up to 768 counts as itself.
int logicalWidthFor(int realWidth, bool isDesktop);

class AppFrame final : public QWidget {
    Q_OBJECT
public:
    // Takes `content` as its own.
    AppFrame(QWidget* content, bool isDesktop, QWidget* parent = nullptr);

    int maxWidth() const { return m_isDesktop ? kDesktopMaxWidth : kMobileMaxWidth; }
    QString breakpoint() const { return breakpointFor(logicalWidthFor(width(), m_isDesktop)); }
    QWidget* content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content;
    bool m_isDesktop;
};

}  // namespace qv
