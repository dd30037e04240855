/*
 * Collects every screen Qt reports. The primary one is inserted at the front and the rest are
 * appended in Qt's order, so front() is the primary whenever Qt names one.
 */
#include "platform/screens/qt_screen_info.h"

#include <QGuiApplication>
#include <QScreen>

namespace qv {

std::vector<ScreenDescription> QtScreenInfo::screens() const
{
    std::vector<ScreenDescription> out;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        ScreenDescription d{screen->name(), screen->geometry(), screen->availableGeometry(), screen->devicePixelRatio(),
                            screen == primary};
        if (d.primary)
            out.insert(out.begin(), d);
        else
            out.push_back(d);
    }
    return out;
}

}  // namespace qv
